// page.js: wires the program to its page: the console lines as printed, the
// panel built from the program's own table of its items and following the
// values each frame is drawn with, the controls, the frame rate, and the
// loading status. Nothing outside the canvas changes in a frame where nothing
// it shows changed: every read-out and control is set through the helpers
// below, which leave an element alone when it already shows the value, since
// an equal text set again is still a change that the browser lays out,
// paints and composites anew.
// The program reads everything from Module before its script runs.
"use strict";

const consoleBox = document.getElementById("console");
const statusLine = document.getElementById("status");
const fpsCell = document.getElementById("fps");
const panel = document.getElementById("panel");
const modelFile = document.getElementById("model-file");

// --- Showing what changed -------------------------------------------------------
// Every read-out and control of the page is set through these.

// The text an element shows, set only when it differs.
function showText(shows, text) {
  if (shows.textContent !== text) {
    shows.textContent = text;
  }
}

// A control's value, a swatch's colour, a flag: set only when it differs.
function showValue(control, value) {
  if (control.value !== value) {
    control.value = value;
  }
}
const shownBackgrounds = new WeakMap();
function showBackground(swatchElement, colour) {
  if (shownBackgrounds.get(swatchElement) !== colour) {
    shownBackgrounds.set(swatchElement, colour);
    swatchElement.style.background = colour;
  }
}
function showFlag(control, name, on) {
  if (control[name] !== on) {
    control[name] = on;
  }
}

// Called by the program at start, once per control the page has, in the
// order of the program's one table of controls. Key names show as keys.
const controlsList = document.getElementById("controls");
const notKeys = new Set(["Mouse", "Wheel", "wheel", "Left click", "Double click", "Arrow keys"]);
function describeControl(input, does) {
  const row = controlsList.insertRow();
  const name = document.createElement("th");
  input.split(" + ").forEach((part, at) => {
    if (at > 0) {
      name.append(" + ");
    }
    const [, key, rest] = part.match(/^(.*?)( \(.*\))?$/);
    if (notKeys.has(key)) {
      name.append(part);
    } else {
      const kbd = document.createElement("kbd");
      kbd.textContent = key;
      name.append(kbd, rest ?? "");
    }
  });
  const what = document.createElement("td");
  what.textContent = does[0].toUpperCase() + does.slice(1);
  row.append(name, what);
}

// --- The panel ------------------------------------------------------------------
// Built once from the rows of the program's table (decisions/panel_items.cpp),
// in their order: each section with its controls and read-outs. Every change
// goes to the program through its one entry point, by the item's id; the
// program makes the row's decision and prints its line, and the control then
// follows what the program took.

function setItem(id, x = 0, y = 0, z = 0) {
  Module.ccall("pageSetItem", null, ["string", "number", "number", "number"], [id, x, y, z]);
}

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

function cssColor(rgb) {
  const [r, g, b] = rgb.map((c) => Math.round(Math.min(Math.max(c, 0), 1) * 255));
  return `rgb(${r} ${g} ${b})`;
}

function swatch() {
  return element("span", { className: "swatch" });
}

function hexColor(rgb) {
  return `#${rgb.map((c) => Math.round(Math.min(Math.max(c, 0), 1) * 255).toString(16).padStart(2, "0")).join("")}`;
}

// Each kind of row: the element it shows in, and how it follows the
// program's value, the options it offers (a bit each, from the first) and
// its text. A row's controls carry its id in data-item.
const rowMakers = {
  choice(row) {
    const offeredOf = (offered, option) => (offered & (1 << (option.value - row.options[0].value))) !== 0;
    if (row.look === "list") {
      // As on the desktop, the section or the row above names the list.
      const select = element("select", { className: "wide" });
      select.setAttribute("aria-label", row.label);
      for (const option of row.options) {
        select.append(Object.assign(new Option(option.name, String(option.value)), { title: option.note ?? "" }));
      }
      select.addEventListener("change", () => setItem(row.id, Number(select.value)));
      return {
        element: select,
        follow([value], offered) {
          showValue(select, String(value));
          row.options.forEach((option, at) => {
            showFlag(select.options[at], "disabled", !offeredOf(offered, option));
          });
        },
      };
    }
    const options = element("span", { className: "options" });
    const box = element("div", { className: "choice" }, element("span", { className: "label" }, row.label), options);
    const radios = row.options.map((option) => {
      const radio = element("input", { type: "radio", name: row.id, value: String(option.value) });
      radio.addEventListener("change", () => setItem(row.id, option.value));
      options.append(element("label", { title: option.note ?? "" }, radio, ` ${option.name}`));
      return radio;
    });
    return {
      element: box,
      follow([value], offered) {
        radios.forEach((radio, at) => {
          showFlag(radio, "checked", Number(radio.value) === value);
          showFlag(radio, "disabled", !offeredOf(offered, row.options[at]));
        });
      },
    };
  },
  slider(row) {
    const slider = element("input", { type: "range", min: row.min, max: row.max, step: row.step });
    const shows = element("output");
    slider.addEventListener("input", () => setItem(row.id, Number(slider.value)));
    return {
      element: element("label", { className: "slider" }, element("span", {}, row.label), slider, shows),
      follow([value], offered, text) {
        showValue(slider, String(value));
        showText(shows, text);
      },
    };
  },
  "whole-slider"(row) {
    return rowMakers.slider(row);
  },
  // One slider a part, each moving its own part only: the other two keep the
  // program's own values, not their sliders' (which round them to the steps).
  "three-sliders"(row) {
    const built = { element: element("div", { className: "three-sliders" }), value: [0, 0, 0] };
    const parts = row.parts.map((part, at) => {
      const slider = element("input", { type: "range", min: row.min, max: row.max, step: row.step });
      const shows = element("output");
      slider.addEventListener("input", () => {
        const value = [...built.value];
        value[at] = Number(slider.value);
        setItem(row.id, ...value);
      });
      built.element.append(element("label", { className: "slider" }, element("span", {}, `${row.label} ${part}`),
        slider, shows));
      return { slider, shows };
    });
    built.follow = (value, offered, text) => {
      const texts = text.split(" ");
      parts.forEach(({ slider, shows }, at) => {
        showValue(slider, String(value[at]));
        showText(shows, texts[at]);
      });
    };
    return built;
  },
  colour(row) {
    const picker = element("input", { type: "color" });
    picker.addEventListener("input", () => {
      setItem(row.id, ...[1, 3, 5].map((at) => parseInt(picker.value.slice(at, at + 2), 16) / 255));
    });
    return {
      element: element("label", { className: "colour" }, element("span", {}, row.label), picker),
      follow(value) {
        showValue(picker, hexColor(value));
      },
    };
  },
  "check-box"(row) {
    const box = element("input", { type: "checkbox" });
    box.addEventListener("change", () => setItem(row.id, Number(box.checked)));
    return {
      element: element("label", { className: "check" }, box, ` ${row.label}`),
      follow([value]) {
        showFlag(box, "checked", value !== 0);
      },
    };
  },
  button(row) {
    const button = element("button", { type: "button" }, row.label);
    button.addEventListener("click", () => setItem(row.id));
    return { element: button, follow() {} };
  },
  "read-out"(row) {
    return readOutMakers[row.shows](row);
  },
};

// The read-outs by how they show; the rows of a table or a list (groupTag)
// share it.
const readOutMakers = {
  line(row) {
    const line = element("p", { className: "line" });
    line.setAttribute("aria-label", row.label);
    if (row.keptLines > 0) {
      line.classList.add("kept");
      line.style.minHeight = `${row.keptLines * 1.2}em`;
    }
    return {
      element: line,
      follow(value, offered, text) {
        showText(line, text);
      },
    };
  },
  value(row) {
    const text = element("td");
    return {
      element: element("tr", {}, element("th", {}, row.label), text),
      groupTag: "table",
      follow(value, offered, shown) {
        showText(text, shown);
      },
    };
  },
  // A colour term: its label (which may follow what it shows), the three
  // numbers as 0 to 1 (a sum's past 1 where it is) and as 0 to 255, and a swatch.
  term(row) {
    const label = element("td", {}, row.label);
    const numbers = element("td");
    const bytes = element("td");
    const square = swatch();
    return {
      element: element("tr", {}, label, numbers, bytes, element("td", {}, square)),
      groupTag: "table",
      follow(value, offered, text, shownLabel) {
        showText(label, shownLabel);
        showText(numbers, value.map((c) => c.toFixed(3)).join(" "));
        showText(bytes, text.trim().split(/ +/).join(" "));
        showBackground(square, cssColor(value));
      },
    };
  },
  // A falloff 1 / (c + l d + q d^2) over distance, the value c, l and q, with
  // the point's dot on it: x, y (below 0: none) and the distance it reaches.
  // Drawn again only when one of them changed, like any other read-out.
  plot(row) {
    const canvas = element("canvas", { className: "plot", width: 240, height: 72 });
    const caption = element("p", { className: "line" });
    const figure = element("figure", { className: "plot" }, element("figcaption", {}, row.label), canvas, caption);
    figure.setAttribute("aria-label", row.label);
    let drawn = null;
    return {
      element: figure,
      follow([c, l, q], offered, text, label, [x, y, reach]) {
        showText(caption, text);
        const plotted = [c, l, q, x, y, reach].join(" ");
        if (plotted === drawn) {
          return;
        }
        drawn = plotted;
        const draw = canvas.getContext("2d");
        const falloffAt = (d) => 1 / (c + l * d + q * d * d);
        const top = Math.max(1, falloffAt(0));
        const toX = (d) => (reach > 0 ? (d / reach) * canvas.width : 0);
        const toY = (f) => canvas.height - 2 - (Math.min(f, top) / top) * (canvas.height - 4);
        draw.clearRect(0, 0, canvas.width, canvas.height);
        draw.strokeStyle = "#9ab";
        draw.beginPath();
        for (let at = 0; at <= canvas.width; at += 2) {
          const d = (at / canvas.width) * reach;
          at === 0 ? draw.moveTo(at, toY(falloffAt(d))) : draw.lineTo(at, toY(falloffAt(d)));
        }
        draw.stroke();
        canvas.dataset.dot = y >= 0 ? `${x} ${y}` : "";
        if (y >= 0) {
          draw.fillStyle = "#fff";
          draw.beginPath();
          draw.arc(toX(Math.min(x, reach)), toY(y), 4, 0, 2 * Math.PI);
          draw.fill();
        }
      },
    };
  },
  legend(row) {
    const square = swatch();
    const text = element("span");
    return {
      element: element("li", {}, square, " ", text),
      groupTag: "ul",
      follow(value, offered, shown) {
        showBackground(square, cssColor(value));
        showText(text, shown);
      },
    };
  },
};

// The rows as built, by their place in the program's table.
const builtRows = [];

// Called by the program at its second frame, when the panel first shows,
// with the rows of its table.
function describePanel(rows) {
  let section = null;
  let group = null;  // the table or the list the rows before shared
  let previous = null;  // the row laid out before, on a line of its own
  for (const row of rows) {
    if (row.kind === "section") {
      section = element("section", { className: "panel-section" }, element("h2", {}, row.label));
      section.dataset.item = row.id;
      panel.append(section);
      builtRows.push({ element: section, follow() {} });
      group = null;
      previous = null;
      continue;
    }
    const built = rowMakers[row.kind](row);
    built.element.dataset.item = row.id;
    if (built.groupTag) {
      if (group?.look !== row.shows) {
        group = { look: row.shows, element: element(built.groupTag, { className: row.shows }) };
        section.append(group.element);
      }
      group.element.append(built.element);
      built.groupElement = group.element;
      previous = null;
    } else if (row.besidePrevious && previous) {
      const line = element("div", { className: "line" });
      previous.element.replaceWith(line);
      line.append(previous.element, built.element);
      previous = null;
      group = null;
    } else {
      section.append(built.element);
      previous = built;
      group = null;
    }
    builtRows.push(built);
  }
  panel.disabled = false;
  modelFile.disabled = false;
}

// Called by the program for each row that changed since the frame before:
// its value (three numbers), whether it shows, the options it offers, its
// text, its label and a plot's point (three numbers).
function showPanelRow(at, value, shown, offered, text, label, point) {
  const built = builtRows[at];
  built.value = value;
  showFlag(built.element, "hidden", !shown);
  if (shown) {
    built.follow(value, offered, text, label, point);
  }
  // A table or a list shows while any of its rows does.
  if (built.groupElement) {
    showFlag(built.groupElement, "hidden", [...built.groupElement.children].every((row) => row.hidden));
  }
}

// The console keeps its last line in view. The scroll waits for the next
// frame: reading the box's height lays the page out there and then, which
// during start-up would hold up the first frame.
let consoleScrollAsked = false;
function appendConsoleLine(line) {
  consoleBox.append(line + "\n");
  if (!consoleScrollAsked) {
    consoleScrollAsked = true;
    requestAnimationFrame(() => {
      consoleScrollAsked = false;
      consoleBox.scrollTop = consoleBox.scrollHeight;
    });
  }
}

// A model of one's own: an OBJ file chosen with the button or dropped
// anywhere on the page, handed to the program whole once it runs. It prints
// whether it was loaded (a refusal goes to the error stream, which the
// console shows too).
async function loadModelFile(file) {
  if (panel.disabled) {
    return;
  }
  Module.droppedModel = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  Module._pageLoadDroppedModel();
  Module.droppedModel = null;
}
modelFile.addEventListener("change", (change) => {
  const input = change.target;
  if (input.files.length > 0) {
    loadModelFile(input.files[0]);
    input.value = "";
  }
});
window.addEventListener("dragover", (drag) => drag.preventDefault());
window.addEventListener("drop", (drop) => {
  drop.preventDefault();
  if (drop.dataTransfer.files.length > 0) {
    loadModelFile(drop.dataTransfer.files[0]);
  }
});

// A focused control keeps the keys it works with (arrows, Home, End, pages,
// Space, Enter) instead of also moving the camera or pausing; emscripten's
// GLFW listens on the window in the capture phase, after this listener.
const controlKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
  " ", "Enter"]);
// Releases always reach the program, so no key it saw go down stays held.
// Elsewhere Space is the program's pause, and does not also scroll the page.
for (const type of ["keydown", "keypress"]) {
  window.addEventListener(type, (key) => {
    if ((panel.contains(key.target) || key.target === modelFile) && controlKeys.has(key.key)) {
      key.stopImmediatePropagation();
    } else if (type === "keydown" && key.key === " ") {
      key.preventDefault();
    }
  }, true);
}

// The frame rate over the last second or more, worked out a second after it
// was last and shown when it changed, so at most once a second (a repeating
// timer makes up for a late beat with an early one); a second in which the
// program was still loading is not shown.
let fpsWindow = { startedAt: performance.now(), frames: 0 };
function showFrameRate() {
  const now = performance.now();
  if (fpsWindow.frames > 0) {
    const rate = ((frameCount.frames - fpsWindow.frames) * 1000) / (now - fpsWindow.startedAt);
    showText(fpsCell, rate.toFixed(0));
  }
  fpsWindow = { startedAt: now, frames: frameCount.frames };
  setTimeout(showFrameRate, 1000);
}
setTimeout(showFrameRate, 1000);

const canvas = document.getElementById("canvas");

// The program asks for the pointer when the user asks for mouse look (Tab, a
// double click). The browser may refuse, for instance right after its user
// took the pointer back with Escape: the pointer then stays free, the
// program hears no lock and keeps the cursor free, and the refusal is no error.
const requestPointerLock = canvas.requestPointerLock.bind(canvas);
canvas.requestPointerLock = (...options) => {
  let request;
  try {
    request = requestPointerLock(...options);
  } catch {
    return undefined;
  }
  request?.catch?.(() => {});
  return request;
};

// Emscripten instantiates the module that the page began compiling in its
// head (index.html).
function instantiateCompiledModule(imports, receiveInstance) {
  compilingModule
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
    .catch((error) => Module.printErr(`The program's module did not start: ${error}`));
  return {};
}

var Module = {
  canvas,
  instantiateWasm: instantiateCompiledModule,
  print: (line) => {
    console.log(line);
    appendConsoleLine(line);
  },
  printErr: (line) => {
    console.error(line);
    appendConsoleLine(line);
  },
  // No setStatus: emscripten would show its downloading and starting steps
  // in it, each one more change of the page for the browser to paint while
  // the program starts, and would hold the start back by a timer. The
  // status says so once the first frame is drawn.
  postMainLoop: () => {
    countFrame();
    if (frameCount.frames === 1) {
      showText(statusLine, "Running.");
    }
    // The panel beside the picture shows from the second frame on, once the
    // first is on its way to the screen.
    if (frameCount.frames === 2) {
      document.getElementById("beside").hidden = false;
    }
  },
  describeControl,
  describePanel,
  showPanelRow,
};

// page.js: wires the program to its page: the console lines as printed, the
// values each frame is drawn with, the panel's controls, the frame rate, and
// the loading status.
// The program reads everything from Module before its script runs.
"use strict";

// How each value reads on the page; the program's own console prints floats
// with six significant digits, and so does the page.
const settingFormats = {
  renderingType: (value) => renderingTypes.get(value).name,
  ambientIntensity: formatFloat,
  diffuseIntensity: formatFloat,
  specularIntensity: formatFloat,
  specularShinyness: formatFloat,
  cubeMeshSelected: (value) => (value ? "cubes" : "squares"),
  objectMesh: (value) => ["squares", "cubes", "sphere", "torus", "model"][value],
  shading: (value) => (value ? "vertex" : "pixel"),
  wireframeKeyHeld: (value) => (value ? "outlines" : "filled"),
  fieldOfView: (value) => `${formatFloat(value)}°`,
  lightPositionX: (value) => value.toFixed(2),
  lightPositionY: (value) => value.toFixed(2),
  lightPositionZ: (value) => value.toFixed(2),
};

function formatFloat(value) {
  return String(Number(value.toPrecision(6)));
}

const consoleBox = document.getElementById("console");
const statusLine = document.getElementById("status");
const fpsCell = document.getElementById("fps");
// Every element that shows a value or follows it, by the value's name.
function elementsBy(attribute) {
  const byName = new Map();
  for (const element of document.querySelectorAll(`[data-${attribute}]`)) {
    const name = element.dataset[attribute];
    byName.set(name, [...(byName.get(name) ?? []), element]);
  }
  return byName;
}
const settingCells = elementsBy("setting");
const settingControls = elementsBy("follows");
const shownSettings = new Map();

const panel = document.getElementById("panel");
const whyControls = document.getElementById("why-controls");
const typeSelect = document.getElementById("type");
const compareTypeSelect = document.getElementById("compare-type");
const formulaLine = document.getElementById("formula");
// Each type's name and formula, as the program describes them.
const renderingTypes = new Map();

// Called by the program at start, once per rendering type.
function describeRenderingType(type, name, formula) {
  renderingTypes.set(type, { name, formula });
  for (const select of [typeSelect, compareTypeSelect]) {
    select.append(new Option(name, String(type)));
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

// Called by the program at start, once per term view, in the order V steps through them.
const showSelect = document.getElementById("show");
function describeTermView(view, name, what) {
  const option = new Option(name, String(view));
  option.title = what;
  showSelect.append(option);
}

// Called by the program at start, once per arrow the probe may draw.
const probeArrows = new Map();
function describeProbeArrow(name, what, color) {
  probeArrows.set(name, { what, color });
}

// Called by the program once per probe: what the pixel shows (0 the
// background, 1 an object, 2 the light's marker), its numbers in the order
// of panel_web.cpp's ProbeNumbers, and the names of the arrows drawn.
const probeBox = document.getElementById("probe");
function cssColor(rgb) {
  const [r, g, b] = rgb.map((c) => Math.round(Math.min(Math.max(c, 0), 1) * 255));
  return `rgb(${r} ${g} ${b})`;
}
function swatch(rgb) {
  const square = document.createElement("span");
  square.className = "swatch";
  square.style.background = cssColor(rgb);
  return square;
}
function showProbe(target, numbers, arrows) {
  const [x, y, object, type, px, py, pz, normalDotLight, cosine, power] = numbers;
  const colour = (at) => numbers.slice(at, at + 3);
  const place = document.getElementById("probe-place");
  const cosines = document.getElementById("probe-cosines");
  const terms = document.querySelector("#probe-terms tbody");
  const legend = document.getElementById("probe-legend");
  terms.replaceChildren();
  legend.replaceChildren();
  cosines.textContent = "";
  document.getElementById("probe-hint").hidden = true;
  probeBox.hidden = false;
  const rows = target === 1
    ? [["ambient", colour(10)], ["+ diffuse", colour(13)], ["+ specular", colour(16)], ["= sum", colour(19)],
      ["clamped", colour(22)], ["on screen", colour(25)]]
    : [["on screen", colour(25)]];
  if (target === 1) {
    const highlight = type === 5 ? "n.h" : "r.v";
    place.textContent = `Pixel ${x},${y}: object ${object} at (${[px, py, pz].map((c) => c.toFixed(3)).join(", ")}),`
      + ` type ${type}`;
    cosines.textContent = `n.l = ${normalDotLight.toFixed(4)}   ${highlight} = ${cosine.toFixed(4)}`
      + `   max(${highlight}, 0)^s = ${power.toFixed(4)}`;
  } else {
    place.textContent = `Pixel ${x},${y}: ${target === 0 ? "the background" : "the light's marker"}`;
  }
  for (const [name, rgb] of rows) {
    const row = terms.insertRow();
    row.insertCell().textContent = name;
    row.insertCell().textContent = rgb.map((c) => c.toFixed(3)).join(" ");
    row.insertCell().textContent = rgb.map((c) => Math.round(Math.min(Math.max(c, 0), 1) * 255)).join(" ");
    row.insertCell().append(swatch(rgb));
  }
  for (const name of target === 1 ? arrows : "") {
    const { what, color } = probeArrows.get(name);
    const item = document.createElement("li");
    item.append(swatch(color), ` ${name}  ${what}`);
    legend.append(item);
  }
}

// A control shows the program's value, whoever changed it (a key, the
// wheel, or the control itself).
function follow(control, value) {
  if (control.type === "checkbox") {
    control.checked = Boolean(value);
  } else if (control.type === "radio") {
    control.checked = Number(control.value) === value;
  } else if (control.type === "color") {
    control.value = `#${value.toString(16).padStart(6, "0")}`;
  } else {
    control.value = String(value);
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

// Called by the program after every frame; only changed values touch the page.
function showSettings(settings) {
  for (const [name, value] of Object.entries(settings)) {
    if (shownSettings.get(name) !== value) {
      shownSettings.set(name, value);
      const format = settingFormats[name] ?? String;
      for (const cell of settingCells.get(name) ?? []) {
        cell.textContent = format(value);
      }
      for (const control of settingControls.get(name) ?? []) {
        follow(control, value);
      }
      if (name === "renderingType") {
        formulaLine.textContent = renderingTypes.get(value).formula;
      } else if (name === "modelLoaded") {
        modelChoice.disabled = !value;
      }
    }
  }
  for (const controls of [panel, whyControls]) {
    if (controls.disabled) {
      controls.disabled = false;
    }
  }
}

// Each control calls the program's function for it (platform/panel_web.cpp), which
// prints the panel's line; the control then follows what the program took.
function onControl(id, event, act) {
  document.getElementById(id).addEventListener(event, (change) => act(change.target));
}
onControl("type", "change", (select) => Module._pageChooseRenderingType(Number(select.value)));
// The quads and the cubes are the mesh choice of old; the sphere, the torus
// and the model take their place as surfaces 1, 2 and 3.
for (const radio of document.querySelectorAll('input[name="mesh"]')) {
  radio.addEventListener("change", () => {
    const mesh = Number(radio.value);
    if (mesh <= 1) {
      Module._pageChooseMesh(mesh);
    } else {
      Module._pageChooseSurface(mesh - 1);
    }
  });
}
for (const radio of document.querySelectorAll('input[name="shading"]')) {
  radio.addEventListener("change", () => Module._pageChooseShading(Number(radio.value)));
}
for (const radio of document.querySelectorAll('input[name="compare-shading"]')) {
  radio.addEventListener("change", () => Module._pageChooseCompareShading(Number(radio.value)));
}

// A model of one's own: an OBJ file chosen with the button or dropped
// anywhere on the page, handed to the program whole. It prints whether it
// was loaded (a refusal goes to the error stream, which the console shows too).
const modelChoice = document.getElementById("model-choice");
async function loadModelFile(file) {
  Module.droppedModel = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  Module._pageLoadDroppedModel();
  Module.droppedModel = null;
}
onControl("model-file", "change", (input) => {
  if (input.files.length > 0) {
    loadModelFile(input.files[0]);
    input.value = "";
  }
});
window.addEventListener("dragover", (drag) => drag.preventDefault());
window.addEventListener("drop", (drop) => {
  drop.preventDefault();
  if (drop.dataTransfer.files.length > 0 && !panel.disabled) {
    loadModelFile(drop.dataTransfer.files[0]);
  }
});
onControl("ambient", "input", (slider) => Module._pageSetAmbientIntensity(Number(slider.value)));
onControl("diffuse", "input", (slider) => Module._pageSetDiffuseIntensity(Number(slider.value)));
onControl("specular", "input", (slider) => Module._pageSetSpecularIntensity(Number(slider.value)));
onControl("shininess", "input", (slider) => Module._pageSetShinyLog(Number(slider.value)));
// Each of the light's sliders moves its own axis only.
["light-x", "light-y", "light-z"].forEach((id, axis) => {
  onControl(id, "input", (slider) => Module._pageSetLightPositionAxis(axis, Number(slider.value)));
});
onControl("light-color", "input", (picker) => {
  const channels = [1, 3, 5].map((at) => parseInt(picker.value.slice(at, at + 2), 16) / 255);
  Module._pageSetLightColor(...channels);
});
onControl("pause", "change", (box) => Module._pageSetPaused(Number(box.checked)));
onControl("reset", "click", () => Module._pageReset());
onControl("compare", "change", (box) => Module._pageSetCompare(Number(box.checked)));
onControl("compare-type", "change", (select) => Module._pageChooseCompareType(Number(select.value)));
onControl("show", "change", (select) => Module._pageChooseTermView(Number(select.value)));

// A focused control keeps the keys it works with (arrows, Home, End, pages,
// Space, Enter) instead of also moving the camera or pausing; emscripten's
// GLFW listens on the window in the capture phase, after this listener.
const controlKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
  " ", "Enter"]);
// Releases always reach the program, so no key it saw go down stays held.
// Elsewhere Space is the program's pause, and does not also scroll the page.
for (const type of ["keydown", "keypress"]) {
  window.addEventListener(type, (key) => {
    if ((panel.contains(key.target) || whyControls.contains(key.target)) && controlKeys.has(key.key)) {
      key.stopImmediatePropagation();
    } else if (type === "keydown" && key.key === " ") {
      key.preventDefault();
    }
  }, true);
}

// The frame rate over the last second, shown once a second; a second in
// which the program was still loading is not shown.
let fpsWindow = { startedAt: performance.now(), frames: 0 };
setInterval(() => {
  const now = performance.now();
  if (fpsWindow.frames > 0) {
    const rate = ((frameCount.frames - fpsWindow.frames) * 1000) / (now - fpsWindow.startedAt);
    fpsCell.textContent = rate.toFixed(0);
  }
  fpsWindow = { startedAt: now, frames: frameCount.frames };
}, 1000);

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

var Module = {
  canvas,
  print: (line) => {
    console.log(line);
    appendConsoleLine(line);
  },
  printErr: (line) => {
    console.error(line);
    appendConsoleLine(line);
  },
  setStatus: (text) => {
    statusLine.textContent = text || "Running.";
  },
  postMainLoop: () => {
    countFrame();
    // The panel beside the picture shows from the second frame on, once the
    // first is on its way to the screen.
    if (frameCount.frames === 2) {
      document.getElementById("beside").hidden = false;
    }
  },
  showSettings,
  describeRenderingType,
  describeControl,
  describeTermView,
  describeProbeArrow,
  showProbe,
};

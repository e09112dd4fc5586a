// page.test.mjs
// The program's page in headless chromium, used as a person would: it loads
// and draws, R, S and P change the picture as they do on the desktop, the
// wheel with Shift or Ctrl prints the program's own lines on the page, the
// panel's controls beside the canvas act as the desktop's panel does, the
// canvas follows the page's size, and nothing reports an error.
//
// The objects spin, so no two pictures are alike: every check reads a
// measure that holds at any angle (the colour of every object pixel, the
// light marker's fixed place, shares of clear colour over a few pictures).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  CLEAR_COLOUR,
  MARKER_COLOUR,
  PageRun,
  SURFACE,
  isClear,
  isObject,
  mean,
  near,
  startSession,
} from "./page_harness.mjs";

// At the start zoom the light marker fills the upper right corner of the picture.
const MARKER_BOX = [600, 0, 800, 150];
const MIDDLE_BOX = [200, 150, 600, 450];
// The marker glows in the light's colour at some brightness: full in the
// middles of its faces, down to 0.4 of it in their corners.
const isMarker = (p) => {
  const share = p[0] / MARKER_COLOUR[0];
  return share > 0.3 && MARKER_COLOUR.every((c, i) => Math.abs(p[i] - share * c) <= 3);
};
// The light's and the object's colours as stored, and the sRGB curves, to
// work out what linear light draws.
const LIGHT_COLOUR = [0.991426766, 0.956779301, 0.95035845];
const OBJECT_COLOUR = [0.969401896, 0.498726815, 0.310568005];
const decodeSrgb = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
const encodeSrgb = (v) => (v <= 0.0031308 ? 12.92 * v : 1.055 * v ** (1 / 2.4) - 0.055);
// A few pixels of the objects can happen to have the light's hue; the marker has thousands.
const NO_MARKER = 30;
// Rendering type 2 lights everything with the ambient term alone, 0.1 at the start.
const DIM_SURFACE = SURFACE.map((c) => 0.1 * c);
const isDimSurface = (p) => near(p, DIM_SURFACE, 3);

function dimShareOfObjects(picture) {
  return picture.shareOf(isDimSurface) / picture.shareOf(isObject);
}

function meanClearShare(pictures) {
  return mean(pictures.map((picture) => picture.shareOf(isClear)));
}

// The mean x of the object pixels: where the scene sits across the picture.
function centroidX(picture) {
  let total = 0;
  let count = 0;
  for (let y = 0; y < picture.height; y += 2) {
    for (let x = 0; x < picture.width; x += 2) {
      if (isObject(picture.pixel(x, y))) {
        total += x;
        count += 1;
      }
    }
  }
  return total / count;
}

async function canvasMiddle(run) {
  const box = await run.canvasBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function pressUntilShown(run, key, id, text) {
  await run.page.keyboard.press(key);
  await run.waitForShown(id, text);
  await run.waitFrames(2);
}

// The panel's controls, by the ids of their rows in the program's table
// (decisions/panel_items.cpp).
const TYPE_LIST = 'select[data-item="type.renderingType"]';
const COMPARE_TYPE_LIST = 'select[data-item="scene.compareType"]';
const PAUSE_BOX = '[data-item="scene.pause"] input';
const COMPARE_BOX = '[data-item="scene.compare"] input';
const RESET_BUTTON = 'button[data-item="scene.reset"]';
const COLOUR_PICKER = '[data-item="light.colour"] input';
const sliderOf = (id) => `[data-item="${id}"] input`;
const positionSlider = (part) => `[data-item="light.position"] label:nth-of-type(${part + 1}) input`;
const optionOf = (id, value) => `input[name="${id}"][value="${value}"]`;
// Whether an element is laid out on the page (a row the program hides is not).
const rendered = (element) => element.offsetParent !== null;

// Sets a slider or a colour picker as a person's drag does: its value, then
// the input event that the page's control listens for.
async function setControl(run, selector, value) {
  await run.page.$eval(selector, (control, v) => {
    control.value = v;
    control.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
}

async function rowsShown(run, ids) {
  return Object.fromEntries(await Promise.all(ids.map(async (id) => [id, await run.shown(id)])));
}

// The mouse works the panel with the pointer given back, as Escape does:
// the program may hold it for mouse look.
async function clickControl(run, selector) {
  await run.page.evaluate(() => document.exitPointerLock());
  await run.page.waitForFunction(() => document.pointerLockElement === null);
  await run.page.click(selector);
}

// Every change made to the page outside the canvas over the next `frames`
// frames: its time, the element it was made in (its id, or its row's, or its
// tag), and the text or attribute before and after.
async function changesOverFrames(run, frames) {
  return run.page.evaluate((count) => new Promise((done) => {
    const changes = [];
    const nameOf = (node) => {
      const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
      return element.id ? `#${element.id}` : element.closest("[data-item]")?.dataset.item ?? element.tagName;
    };
    const note = (records) => {
      for (const record of records) {
        const attribute = record.type === "attributes";
        changes.push({
          at: performance.now(),
          in: nameOf(record.target),
          what: attribute ? record.attributeName : record.type,
          before: attribute || record.type === "characterData" ? record.oldValue
            : [...record.removedNodes].map((node) => node.textContent).join(""),
          after: attribute ? record.target.getAttribute(record.attributeName)
            : record.type === "characterData" ? record.target.data
              : [...record.addedNodes].map((node) => node.textContent).join(""),
        });
      }
    };
    const observer = new MutationObserver(note);
    observer.observe(document.body, {
      subtree: true, childList: true, characterData: true, characterDataOldValue: true, attributes: true,
      attributeOldValue: true,
    });
    const last = frameCount.frames + count;
    const watch = () => {
      if (frameCount.frames < last) {
        requestAnimationFrame(watch);
        return;
      }
      note(observer.takeRecords());
      observer.disconnect();
      done(changes);
    };
    requestAnimationFrame(watch);
  }), frames);
}

describe("the program's page", () => {
  let session;
  let run;
  before(async () => {
    session = await startSession();
  });
  after(async () => {
    await session.close();
  });

  async function openPage() {
    run = await PageRun.open(session);
    await run.waitForStart();
    return run;
  }

  test("loads, prints the version line and draws the first frames", async () => {
    await openPage();
    const lines = await run.consoleLines();
    assert.equal(lines.length, 1, lines.join("\n"));
    assert.match(lines[0], /^OpenGL ES 3\.0 \(WebGL 2\.0/);

    const size = await run.page.$eval("#canvas", (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    assert.deepEqual(size, [800, 600, 800, 600]);

    const picture = await run.picture();
    assert.equal(picture.width, 800);
    for (const [x, y] of [[0, 0], [799, 0], [0, 599], [799, 599]]) {
      assert.ok(near(picture.pixel(x, y), CLEAR_COLOUR, 1), `corner ${x},${y}: ${picture.pixel(x, y)}`);
    }
    assert.ok(picture.shareOf(isObject, MIDDLE_BOX) > 0.05, "objects in the middle");

    assert.equal(await run.shown("now.renderingType"), "1 Vertex colours, unlit");
    assert.equal(await run.shown("now.ambient"), "0.1");
    assert.equal(await run.shown("now.diffuse"), "1");
    assert.equal(await run.shown("now.specular"), "0.5");
    assert.equal(await run.shown("now.shininess"), "32");
    assert.equal(await run.shown("now.mesh"), "quads");
    assert.equal(await run.shown("now.outlines"), "filled");
    assert.equal(await run.shown("now.fieldOfView"), "45°");
    // The frame rate appears once a whole second of frames has been drawn.
    await run.page.waitForFunction(() => document.getElementById("fps").textContent !== "", { timeout: 10000 });
    assert.ok(Number(await run.page.$eval("#fps", (cell) => cell.textContent)) > 0);
    await run.assertNoErrors();
    await run.close();
  });

  test("R steps through the rendering types: ambient only at 2, the light marker from 4, back to 1 after 7", async () => {
    await openPage();
    const start = await run.picture();
    assert.ok(start.countOf(isMarker) < NO_MARKER);
    assert.ok(dimShareOfObjects(start) < 0.05);

    await pressUntilShown(run, "r", "now.renderingType", "2 Ambient only");
    for (const picture of await run.pictures(3)) {
      assert.ok(dimShareOfObjects(picture) > 0.95, `ambient-only share ${dimShareOfObjects(picture)}`);
      assert.ok(picture.countOf(isMarker) < NO_MARKER);
    }

    await pressUntilShown(run, "r", "now.renderingType", "3 Ambient + diffuse");
    await pressUntilShown(run, "r", "now.renderingType", "4 Phong");
    for (const picture of await run.pictures(3)) {
      assert.ok(picture.shareOf(isMarker, MARKER_BOX) > 0.9, "the marker fills its corner");
    }

    for (const name of ["5 Blinn-Phong", "6 Phong, first image", "7 Phong, both images"]) {
      await pressUntilShown(run, "r", "now.renderingType", name);
    }
    assert.ok((await run.picture()).shareOf(isMarker, MARKER_BOX) > 0.9);
    await pressUntilShown(run, "r", "now.renderingType", "1 Vertex colours, unlit");
    const again = await run.picture();
    assert.ok(again.countOf(isMarker) < NO_MARKER);
    assert.ok(dimShareOfObjects(again) < 0.05);
    assert.equal((await run.consoleLines()).length, 1, "R prints nothing");
    await run.assertNoErrors();
    await run.close();
  });

  test("S switches squares and cubes, and P held draws outlines", async () => {
    await openPage();
    const squares = meanClearShare(await run.pictures());
    await pressUntilShown(run, "s", "now.mesh", "cubes");
    const cubes = meanClearShare(await run.pictures());
    // Cubes never turn edge-on: far more of the picture is covered.
    assert.ok(cubes < squares - 0.1, `clear share: squares ${squares}, cubes ${cubes}`);

    await run.page.keyboard.down("p");
    await run.waitForShown("now.outlines", "outlines");
    await run.waitFrames(2);
    const outlined = meanClearShare(await run.pictures());
    await run.page.keyboard.up("p");
    await run.waitForShown("now.outlines", "filled");
    await run.waitFrames(2);
    const filled = meanClearShare(await run.pictures());
    assert.ok(outlined > cubes + 0.2, `clear share: filled ${cubes}, outlined ${outlined}`);
    assert.ok(filled < outlined - 0.2, `clear share: outlined ${outlined}, filled again ${filled}`);

    await pressUntilShown(run, "s", "now.mesh", "quads");
    const squaresAgain = meanClearShare(await run.pictures());
    assert.ok(squaresAgain > cubes + 0.1, `clear share: cubes ${cubes}, squares again ${squaresAgain}`);
    assert.equal((await run.consoleLines()).length, 1, "S and P print nothing");
    await run.assertNoErrors();
    await run.close();
  });

  test("the wheel with Shift, Ctrl, Alt or Shift and Ctrl prints the program's lines on the page", async () => {
    await openPage();
    const steps = [
      [["Shift"], 1, ["Shift held, ambientIntensity 0.2"]],
      [["Control"], 1, ["Ctrl held, specularIntensity 0.6"]],
      [["Alt"], 1, ["Alt held, diffuseIntensity 1"]],
      [["Shift", "Control"], 1, ["Shift and Ctrl held, specularShiny_log 6, specularShinyness 64",
                                 "Ctrl held, specularIntensity 0.7"]],
      [["Shift"], -1, ["Shift held, ambientIntensity 0.1"]],
      [["Alt"], -2, ["Alt held, diffuseIntensity 0.9", "Alt held, diffuseIntensity 0.8"]],
      // Browsers send Shift + wheel sideways; it still steps the ambient light.
      [["Shift"], 2, ["Shift held, ambientIntensity 0.2", "Shift held, ambientIntensity 0.3"], { sideways: true }],
      [["Shift"], -2, ["Shift held, ambientIntensity 0.2", "Shift held, ambientIntensity 0.1"], { sideways: true }],
    ];
    let count = 1;
    for (const [modifiers, notches, expected, how] of steps) {
      await run.scroll(notches, modifiers, how);
      const lines = await run.waitForConsoleLines(count + expected.length);
      assert.deepEqual(lines.slice(count), expected, modifiers.join("+"));
      count += expected.length;
    }
    await run.waitForShown("now.ambient", "0.1");
    assert.equal(await run.shown("now.diffuse"), "0.8");
    assert.equal(await run.shown("now.specular"), "0.7");
    assert.equal(await run.shown("now.shininess"), "64");
    // The page itself neither zoomed (Ctrl) nor scrolled under the canvas.
    assert.deepEqual(await run.page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0]);
    await run.assertNoErrors();
    await run.close();
  });

  test("the wheel alone zooms and prints nothing", async () => {
    await openPage();
    assert.equal(await run.shown("now.fieldOfView"), "45°");
    const start = meanClearShare(await run.pictures());
    // Towards the user: a wider field of view. Every object is in view at
    // the start, so all of them shrink; zooming in instead would push some
    // out of the picture as others grow.
    await run.scroll(-55);
    await run.waitForShown("now.fieldOfView", "100°");
    await run.waitFrames(2);
    const wide = meanClearShare(await run.pictures());
    assert.ok(wide > start + 0.05, `clear share: at the start ${start}, zoomed out ${wide}`);
    await run.scroll(65);
    await run.waitForShown("now.fieldOfView", "35°");
    assert.equal((await run.consoleLines()).length, 1);
    await run.assertNoErrors();
    await run.close();
  });

  test("a double click locks the pointer for mouse look, and Escape leaves the program running", async () => {
    await openPage();
    await run.pointAtCanvas();
    // Two presses, as a browser sends a double click.
    const { x, y } = await canvasMiddle(run);
    await run.page.mouse.click(x, y);
    await run.page.mouse.click(x, y, { clickCount: 2 });
    await run.page.waitForFunction(() => document.pointerLockElement === document.getElementById("canvas"));
    // The first cursor event only records where the cursor is.
    const box = await run.canvasBox();
    await run.page.mouse.move(box.x + box.width / 2 + 1, box.y + box.height / 2);
    await run.waitFrames(2);
    const before = mean((await run.pictures(3)).map(centroidX));
    await run.page.mouse.move(box.x + box.width / 2 + 151, box.y + box.height / 2, { steps: 5 });
    await run.waitFrames(2);
    const turned = mean((await run.pictures(3)).map(centroidX));
    // Looking right moves the scene to the left of the picture.
    assert.ok(turned < before - 30, `scene centre ${before} -> ${turned}`);

    await run.page.keyboard.press("Escape");
    await run.waitFrames(10);
    await run.assertNoErrors();
    await run.close();
  });

  test("the pointer is asked for only on Tab or a double click, and a refusal is no error", async () => {
    // Every request the page makes is counted, and can be made to be refused
    // as a browser refuses one right after its user gave the pointer back.
    run = await PageRun.open(session, "index.html", {
      beforeLoad: () => {
        const ask = HTMLCanvasElement.prototype.requestPointerLock;
        window.lockRequests = 0;
        window.refuseLock = false;
        HTMLCanvasElement.prototype.requestPointerLock = function (...options) {
          window.lockRequests += 1;
          return window.refuseLock
            ? Promise.reject(new DOMException("The user has exited the lock", "SecurityError"))
            : ask.apply(this, options);
        };
      },
    });
    await run.waitForStart();
    const requests = () => run.page.evaluate(() => window.lockRequests);
    // At load, and on the program's keys, nothing asks.
    await pressUntilShown(run, "r", "now.renderingType", "2 Ambient only");
    await pressUntilShown(run, "s", "now.mesh", "cubes");
    assert.equal(await requests(), 0);
    // Tab asks, and the browser grants it.
    await run.page.keyboard.press("Tab");
    await run.page.waitForFunction(() => document.pointerLockElement === document.getElementById("canvas"));
    assert.equal(await requests(), 1);
    // Given back, as Escape does: keys ask for nothing, and the panel takes clicks.
    await run.page.evaluate(() => document.exitPointerLock());
    await run.page.waitForFunction(() => document.pointerLockElement === null);
    await pressUntilShown(run, "r", "now.renderingType", "3 Ambient + diffuse");
    await pressUntilShown(run, "s", "now.mesh", "quads");
    assert.equal(await requests(), 1);
    await run.page.click(PAUSE_BOX);
    await run.page.waitForFunction((box) => document.querySelector(box).checked, {}, PAUSE_BOX);
    assert.equal(await requests(), 1);
    // Refused: the pointer stays free, nothing is thrown, and the next Tab asks again.
    await run.page.evaluate(() => {
      window.refuseLock = true;
    });
    await run.page.$eval(PAUSE_BOX, (box) => box.blur());
    await run.page.keyboard.press("Tab");
    await run.waitFrames(5);
    assert.equal(await requests(), 2);
    assert.equal(await run.page.evaluate(() => document.pointerLockElement), null);
    await run.page.keyboard.press("Tab");
    await run.waitFrames(5);
    assert.equal(await requests(), 3);
    await run.assertNoErrors();
    await run.close();
  });

  test("a click with the pointer free probes the point, and the term views follow the list and V", async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    assert.equal(await run.shown("probe.hint"),
                 "With the cursor free (Tab), click a point of the picture to see why it has its colour.");
    await pressUntilShown(run, "r", "now.renderingType", "2 Ambient only");
    await pressUntilShown(run, "r", "now.renderingType", "3 Ambient + diffuse");
    await pressUntilShown(run, "r", "now.renderingType", "4 Phong");
    const box = await run.canvasBox();
    // The middle of object 0, the one at the origin, whatever its angle.
    await run.page.mouse.click(box.x + 400.5, box.y + 300.5);
    const [, line] = await run.waitForConsoleLines(2);
    assert.match(line, /^probe 400,300: object 0, ambient \d+ \d+ \d+ \+ diffuse \d+ \d+ \d+ \+ specular \d+ \d+ \d+ = computed (\d+) (\d+) (\d+), on screen (\d+) (\d+) (\d+)$/);
    const [computed, onScreen] = [line.match(/computed (\d+) (\d+) (\d+)/), line.match(/on screen (\d+) (\d+) (\d+)/)];
    for (let channel = 1; channel <= 3; channel += 1) {
      assert.ok(Math.abs(Number(computed[channel]) - Number(onScreen[channel])) <= 2, line);
    }
    await run.page.waitForFunction(() => document.querySelector('[data-item="probe.place"]').offsetParent !== null);
    assert.equal(await run.page.$eval('[data-item="probe.hint"]', rendered), false);
    assert.match(await run.shown("probe.place"), /^pixel 400,300: object 0 at \(.*\), type 4, lit per pixel$/);
    assert.equal(await run.shown("probe.what"), "the full colour: the terms added, clamped");
    // Each factor on a line of its own.
    assert.match(await run.shown("probe.factor.0"), /^n\.l = -?\d\.\d{4}$/);
    assert.match(await run.shown("probe.factor.1"), /^r\.v = -?\d\.\d{4}$/);
    assert.match(await run.shown("probe.factor.2"), /^(max\(r\.v, 0\)\^s = \d\.\d{4}|n\.l < 0: no highlight)$/);
    const termRows = async () => run.page.$$eval("table.term tr:not([hidden])",
      (trs) => trs.map((tr) => [tr.cells[0].textContent, tr.cells[2].textContent.split(" ").map(Number)]));
    const rows = await termRows();
    assert.deepEqual(rows.map(([label]) => label), ["ambient", "+ diffuse", "+ specular", "= sum", "clamped", "on screen"]);
    // The sum is the terms added before the clamp, past 255 where it is.
    const [[, a], [, d], [, sp], [, sum], [, clamped]] = rows;
    for (let channel = 0; channel < 3; channel += 1) {
      assert.ok(Math.abs(a[channel] + d[channel] + sp[channel] - sum[channel]) <= 2, JSON.stringify(rows));
      assert.equal(clamped[channel], Math.min(sum[channel], 255), JSON.stringify(rows));
    }
    const legend = await run.page.$$eval("ul.legend li:not([hidden])", (items) => items.map((li) => li.textContent.trim()[0]));
    assert.deepEqual(legend, ["n", "l", "v", "r"]);
    assert.equal(await run.page.evaluate(() => document.pointerLockElement), null, "a single click locks nothing");

    // The list of views, and V moving it on; each probes the point again,
    // and the reading names what the picture shows.
    const names = await run.page.$$eval('input[name="why.show"]', (radios) => radios.map((r) => r.parentElement.textContent.trim()));
    assert.deepEqual(names, ["all", "ambient", "diffuse", "specular", "normals", "lights"]);
    await clickControl(run, optionOf("why.show", 4));
    const [, , chosen, again] = await run.waitForConsoleLines(4);
    assert.equal(chosen, "Panel, shownTerm normals");
    assert.match(again, /^probe 400,300: object 0, normal \(-?\d\.\d{3}, -?\d\.\d{3}, -?\d\.\d{3}\) as colour /);
    await run.waitForShown("probe.what", "the normal as a colour, n * 0.5 + 0.5");
    assert.deepEqual((await termRows()).map(([label]) => label), ["n * 0.5 + 0.5", "on screen"]);
    await run.page.$eval(optionOf("why.show", 4), (radio) => radio.blur());
    await run.page.keyboard.press("v");
    await run.page.waitForFunction((radio) => document.querySelector(radio).checked, {}, optionOf("why.show", 5));
    await run.page.keyboard.press("v");
    await run.page.waitForFunction((radio) => document.querySelector(radio).checked, {}, optionOf("why.show", 0));
    // After R the reading names the new type.
    await run.page.keyboard.press("r");
    await run.waitForShown("now.renderingType", "5 Blinn-Phong");
    await run.page.waitForFunction(() => / type 5, /.test(document.querySelector('[data-item="probe.place"]').textContent));
    assert.match(await run.shown("probe.factor.1"), /^n\.h = /);
    await run.page.keyboard.press("r");
    await run.page.waitForFunction(() => / type 6, /.test(document.querySelector('[data-item="probe.place"]').textContent));
    await run.page.keyboard.press("r");
    await run.page.keyboard.press("r");
    await run.page.keyboard.press("r");
    await run.page.keyboard.press("r");
    await run.page.keyboard.press("r");
    await run.waitForShown("now.renderingType", "4 Phong");
    await run.page.keyboard.press("v");
    await run.page.waitForFunction((radio) => document.querySelector(radio).checked, {}, optionOf("why.show", 1));
    await run.waitForShown("probe.what", "the ambient term alone");
    assert.deepEqual((await termRows()).map(([label]) => label), ["ambient", "clamped", "on screen"]);
    // The ambient view at type 4: every object pixel is the ambient term,
    // 0.1 of the surface; away from the probe's marks (within 190 pixels of
    // the point, the side view's box in a bottom corner) and the light's marker.
    await run.waitFrames(2);
    const dim = SURFACE.map((c) => 0.1 * c);
    const picture = await run.picture();
    let objects = 0;
    let dimObjects = 0;
    for (let y = 0; y < picture.height; y += 2) {
      for (let x = 0; x < picture.width; x += 2) {
        const nearMarks = Math.hypot(x - 400, y - 300) < 190 || (y >= 430 && (x < 276 || x >= 524));
        const inMarker = x >= 570 && y < 185;  // the marker's glow, wider than MARKER_BOX
        const p = picture.pixel(x, y);
        if (!nearMarks && !inMarker && isObject(p)) {
          objects += 1;
          dimObjects += near(p, dim, 3) ? 1 : 0;
        }
      }
    }
    assert.ok(objects > 1000 && dimObjects / objects > 0.9, `ambient view: ${dimObjects} of ${objects}`);
    await run.assertNoErrors();
    await run.close();
  });

  test("a choice in the panel and a key before the next frame: the panel shows where the key took the value", async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    // Both in one task of the page, so that no frame comes between them: the
    // lights view (the cycle's last) chosen in the list, then V as the
    // keyboard sends it to the page, which takes the view on to all, the view
    // the list was last shown.
    await run.page.evaluate((normals) => {
      document.querySelector(normals).click();
      for (const type of ["keydown", "keyup"]) {
        document.body.dispatchEvent(new KeyboardEvent(type, { key: "v", code: "KeyV", keyCode: 86, bubbles: true }));
      }
    }, optionOf("why.show", 5));
    await run.page.waitForFunction((all) => document.querySelector(all).checked, {}, optionOf("why.show", 0));
    assert.deepEqual((await run.consoleLines()).slice(1), ["Panel, shownTerm lights"]);
    await run.assertNoErrors();
    await run.close();
  });

  test("the panel's controls draw what they choose, print the panel's lines and follow the keys", async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    const typeNames = await run.page.$$eval(`${TYPE_LIST} option`, (options) => options.map((o) => o.textContent));
    assert.equal(typeNames.length, 7);
    assert.equal(typeNames[3], "4 Phong");

    await run.page.select(TYPE_LIST, "4");
    await run.waitForShown("now.renderingType", "4 Phong");
    assert.deepEqual((await run.waitForConsoleLines(2)).slice(1), ["Panel, renderingType 4"]);
    assert.equal(await run.shown("type.formula"),
                 "(ka La + kd max(n.l, 0) L) C + ks max(r.v, 0)^s L");
    await run.waitFrames(2);
    for (const picture of await run.pictures(2)) {
      assert.ok(picture.shareOf(isMarker, MARKER_BOX) > 0.9, "the marker fills its corner");
    }

    // Ambient only: every object pixel is the surface at the ambient intensity.
    await run.page.select(TYPE_LIST, "2");
    await run.waitForShown("now.renderingType", "2 Ambient only");
    await run.page.$eval(sliderOf("light.ambient"), (slider) => {
      slider.value = "0.35";
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    });
    assert.deepEqual((await run.waitForConsoleLines(4)).slice(2),
                     ["Panel, renderingType 2", "Panel, ambientIntensity 0.35"]);
    await run.waitForShown("now.ambient", "0.35");
    await run.waitFrames(2);
    const brighter = SURFACE.map((c) => 0.35 * c);
    for (const picture of await run.pictures(2)) {
      const share = picture.shareOf((p) => near(p, brighter, 3)) / picture.shareOf(isObject);
      assert.ok(share > 0.95, `share at ambient 0.35: ${share}`);
      assert.ok(dimShareOfObjects(picture) < 0.05);
    }

    // The controls follow the keys: R moves the list on, and prints nothing.
    await pressUntilShown(run, "r", "now.renderingType", "3 Ambient + diffuse");
    assert.equal(await run.page.$eval(TYPE_LIST, (select) => select.value), "3");

    // Paused, two pictures frames apart are the same picture.
    await clickControl(run, PAUSE_BOX);
    assert.deepEqual((await run.waitForConsoleLines(5)).slice(4), ["Panel, paused 1"]);
    const [first, second] = await run.pictures(2);
    assert.ok(first.data.equals(second.data), "paused pictures differ");
    // Space as the program's key, with no control focused: the box follows.
    await run.page.$eval(PAUSE_BOX, (box) => box.blur());
    await run.page.keyboard.press("Space");
    await run.page.waitForFunction((box) => !document.querySelector(box).checked, {}, PAUSE_BOX);
    const [moving, movedOn] = await run.pictures(2);
    assert.ok(!moving.data.equals(movedOn.data), "the spin resumed");
    assert.equal((await run.consoleLines()).length, 5, "R and Space print nothing");

    // Compare: the right half, where the marker is, in type 5 beside type 3.
    // The right half's list and shading show once compare mode is on.
    const rightHalf = [COMPARE_TYPE_LIST, '[data-item="scene.compareShading"]'];
    assert.deepEqual(await Promise.all(rightHalf.map((row) => run.page.$eval(row, rendered))), [false, false]);
    await clickControl(run, COMPARE_BOX);
    await run.page.waitForFunction((list) => document.querySelector(list).offsetParent !== null, {}, COMPARE_TYPE_LIST);
    assert.deepEqual(await Promise.all(rightHalf.map((row) => run.page.$eval(row, rendered))), [true, true]);
    await run.page.select(COMPARE_TYPE_LIST, "5");
    assert.deepEqual((await run.waitForConsoleLines(7)).slice(5), ["Panel, compare 1", "Panel, compareType 5"]);
    await run.waitFrames(2);
    assert.ok((await run.picture()).shareOf(isMarker, MARKER_BOX) > 0.9, "the marker in the right half");

    // Reset: the lighting back to its start, and the slider with it.
    await clickControl(run, RESET_BUTTON);
    assert.deepEqual((await run.waitForConsoleLines(8)).slice(7), ["Panel, reset"]);
    await run.waitForShown("now.ambient", "0.1");
    assert.equal(await run.page.$eval(sliderOf("light.ambient"), (slider) => slider.value), "0.1");
    await run.assertNoErrors();
    await run.close();
  });

  test("linear light from the panel and C: the objects lit in linear light and encoded, the background and the marker as stored, compare's right half, the probe's linear values",
    async () => {
      await openPage();
      await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
      // Ambient only: every object pixel is 0.1 La C, as stored or, in linear
      // light, decoded, lit and encoded again, which WebGL's framebuffer
      // cannot do: the fragment stage encodes.
      const linearAmbient = LIGHT_COLOUR.map((l, i) => 255 * encodeSrgb(0.1 * decodeSrgb(l) * decodeSrgb(OBJECT_COLOUR[i])));
      const isLinearAmbient = (p) => near(p, linearAmbient, 2);
      await run.page.select(TYPE_LIST, "2");
      await run.waitForShown("now.renderingType", "2 Ambient only");
      await clickControl(run, optionOf("scene.colorSpace", 1));
      assert.deepEqual((await run.waitForConsoleLines(3)).slice(1), ["Panel, renderingType 2", "Panel, colorSpace linear"]);
      await run.waitForShown("now.colorSpace", "linear");
      for (const picture of await run.pictures(2)) {
        assert.ok(picture.shareOf(isLinearAmbient) / picture.shareOf(isObject) > 0.95, "linear ambient");
        assert.ok(dimShareOfObjects(picture) < 0.05);
        for (const [x, y] of [[0, 0], [799, 0], [0, 599], [799, 599]]) {
          assert.ok(near(picture.pixel(x, y), CLEAR_COLOUR, 1), `corner ${x},${y}: ${picture.pixel(x, y)}`);
        }
      }
      // C switches back, and the choice follows it.
      await run.page.$eval(optionOf("scene.colorSpace", 1), (radio) => radio.blur());
      await pressUntilShown(run, "c", "now.colorSpace", "stored");
      assert.equal(await run.page.$eval(optionOf("scene.colorSpace", 0), (radio) => radio.checked), true);
      assert.ok(dimShareOfObjects(await run.picture()) > 0.95);

      // The marker glows as stored in linear light.
      await run.page.select(TYPE_LIST, "4");
      await run.waitForShown("now.renderingType", "4 Phong");
      await pressUntilShown(run, "c", "now.colorSpace", "linear");
      for (const picture of await run.pictures(2)) {
        assert.ok(picture.shareOf(isMarker, MARKER_BOX) > 0.9, "the marker fills its corner");
      }

      // Compare: type 2 on both halves, the left stored, the right linear.
      await pressUntilShown(run, "c", "now.colorSpace", "stored");
      await run.page.select(TYPE_LIST, "2");
      await run.waitForShown("now.renderingType", "2 Ambient only");
      await clickControl(run, COMPARE_BOX);
      await run.page.waitForFunction((list) => document.querySelector(list).offsetParent !== null, {}, COMPARE_TYPE_LIST);
      await run.page.select(COMPARE_TYPE_LIST, "2");
      await clickControl(run, optionOf("scene.compareColorSpace", 1));
      assert.deepEqual((await run.waitForConsoleLines(8)).slice(4),
                       ["Panel, renderingType 2", "Panel, compare 1", "Panel, compareType 2", "Panel, compareColorSpace linear"]);
      await run.waitFrames(3);
      const halves = await run.picture();
      // Below the halves' labels.
      const left = [0, 28, 396, 600];
      const right = [404, 28, 800, 600];
      assert.ok(halves.shareOf(isDimSurface, left) / halves.shareOf(isObject, left) > 0.95, "left half stored");
      assert.ok(halves.shareOf(isLinearAmbient, right) / halves.shareOf(isObject, right) > 0.95, "right half linear");
      // Each half labelled at its top, in the program's own text, as on the desktop.
      const labelText = (p) => near(p, [242, 242, 242], 2);
      assert.ok(halves.shareOf(labelText, [0, 0, 396, 28]) > 0.005, "the left half's label");
      assert.ok(halves.shareOf(labelText, [404, 0, 800, 28]) > 0.005, "the right half's label");

      // A probe in linear light names linear values and the encoded colour:
      // at the middle of object 0, the one at the origin, whatever its angle.
      await clickControl(run, COMPARE_BOX);
      await run.page.select(TYPE_LIST, "4");
      await run.page.$eval(TYPE_LIST, (list) => list.blur());
      await pressUntilShown(run, "c", "now.colorSpace", "linear");
      const box = await run.canvasBox();
      await run.page.mouse.click(box.x + 400.5, box.y + 300.5);
      const line = (await run.waitForConsoleLines(11))[10];
      assert.match(line, /^probe 400,300: object 0, in linear light: ambient( \d\.\d{4}){3} \+ diffuse( \d\.\d{4}){3} \+ specular( \d\.\d{4}){3} =( \d+\.\d{4}){3}, encoded = computed (\d+) (\d+) (\d+), on screen (\d+) (\d+) (\d+)$/);
      const bytes = line.match(/computed (\d+) (\d+) (\d+), on screen (\d+) (\d+) (\d+)$/);
      for (let channel = 1; channel <= 3; channel += 1) {
        assert.ok(Math.abs(Number(bytes[channel]) - Number(bytes[channel + 3])) <= 2, line);
      }
      await run.page.waitForFunction(() => document.querySelector('[data-item="probe.encoded"]').offsetParent !== null);
      const rows = await run.page.$$eval("table.term tr:not([hidden])", (trs) => trs.map((tr) => tr.cells[0].textContent));
      assert.deepEqual(rows, ["ambient", "+ diffuse", "+ specular", "= sum", "clamped", "encoded", "on screen"]);
      await run.assertNoErrors();
      await run.close();
    });

  test("the sphere, the torus, per-vertex shading and models of one's own, from the panel, its file button and a drop",
       async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    assert.equal(await run.page.$eval(optionOf("scene.mesh", 4), (radio) => radio.disabled), true, "no model yet");
    await clickControl(run, PAUSE_BOX);
    const stillPicture = async () => {
      await run.waitFrames(2);
      return run.picture();
    };
    const quads = await stillPicture();
    await clickControl(run, optionOf("scene.mesh", 2));
    await run.waitForShown("now.mesh", "sphere");
    const sphere = await stillPicture();
    await clickControl(run, optionOf("scene.mesh", 3));
    await run.waitForShown("now.mesh", "torus");
    const torus = await stillPicture();
    assert.ok(!sphere.data.equals(quads.data) && !torus.data.equals(sphere.data), "each mesh draws its own picture");

    await run.page.select(TYPE_LIST, "4");
    await clickControl(run, optionOf("scene.mesh", 2));
    await run.waitForShown("now.mesh", "sphere");
    const perPixel = await stillPicture();
    await clickControl(run, optionOf("scene.shading", 1));
    await run.waitForShown("now.shading", "vertex");
    const perVertex = await stillPicture();
    assert.ok(!perVertex.data.equals(perPixel.data), "per-vertex shading draws another picture");
    // The detail slider: on a coarse sphere per-vertex shading parts from
    // per-pixel in many more pixels than on the start's fine one.
    const detail = sliderOf("scene.detail");
    assert.deepEqual(await run.page.$eval(detail, (s) => [s.min, s.max, s.step, s.value]), ["8", "256", "1", "64"]);
    const pixelsApart = (a, b) => {
      let count = 0;
      for (let at = 0; at < a.data.length; at += 4) {
        count += [0, 1, 2].some((c) => Math.abs(a.data[at + c] - b.data[at + c]) > 4) ? 1 : 0;
      }
      return count;
    };
    const fineApart = pixelsApart(perVertex, perPixel);
    await setControl(run, detail, "8");
    await run.page.waitForFunction(() => document.getElementById("console").textContent.includes("Panel, surfaceDetail 8"));
    await run.waitForShown("scene.detail", "8");
    const coarseVertex = await stillPicture();
    await clickControl(run, optionOf("scene.shading", 0));
    await run.waitForShown("now.shading", "pixel");
    const coarsePixel = await stillPicture();
    assert.ok(pixelsApart(coarseVertex, coarsePixel) > 10 * fineApart,
              `apart: ${pixelsApart(coarseVertex, coarsePixel)} at detail 8, ${fineApart} at 64`);
    await clickControl(run, optionOf("scene.shading", 1));
    await run.waitForShown("now.shading", "vertex");
    // S from the sphere goes to the quads, and the list follows.
    await run.page.keyboard.press("s");
    await run.waitForShown("now.mesh", "quads");
    assert.equal(await run.page.$eval(optionOf("scene.mesh", 0), (radio) => radio.checked), true);

    // A model chosen with the button, then a refused one dropped on the page.
    const button = await run.page.$("#model-file");
    const tetrahedron = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
    await run.page.evaluate((text) => {
      const input = document.getElementById("model-file");
      const files = new DataTransfer();
      files.items.add(new File([text], "tetrahedron.obj"));
      input.files = files.files;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    }, tetrahedron);
    assert.ok(button, "the file button");
    await run.waitForShown("now.mesh", "model");
    const lines = await run.consoleLines();
    assert.equal(lines.at(-1), 'Model "dropped/tetrahedron.obj" loaded, 4 triangles');
    assert.equal(await run.page.$eval(optionOf("scene.mesh", 4), (radio) => radio.disabled), false);
    const model = await stillPicture();
    assert.ok(!model.data.equals(perVertex.data), "the model draws");

    await run.page.evaluate(() => {
      const files = new DataTransfer();
      files.items.add(new File(["v 0 0 0\n"], "points.obj"));
      window.dispatchEvent(new DragEvent("drop", { dataTransfer: files, cancelable: true }));
    });
    await run.page.waitForFunction(() => document.getElementById("console").textContent.includes("points.obj"));
    assert.equal((await run.consoleLines()).at(-1), 'Model "dropped/points.obj" not loaded: it has no faces');
    assert.equal(await run.shown("now.mesh"), "model", "the model it had stays");
    assert.deepEqual(run.errors, ['console error: Model "dropped/points.obj" not loaded: it has no faces']);
    run.errors.length = 0;
    await run.assertNoErrors();
    await run.close();
  });

  test("each slider changes its own value, and only that one", async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    // What the sliders show beside them, and the values a frame is drawn
    // with; the light starts at (1.15493691, 0.95955354, 1.95715129),
    // between the light sliders' steps.
    const positionShown = async () => run.page.$$eval('[data-item="light.position"] output',
      (outputs) => outputs.map((output) => output.textContent).join(" "));
    const shown = {
      "light.ambient": "0.10", "light.diffuse": "1.00", "light.specular": "0.50", "light.shininess": "32",
      "now.ambient": "0.1", "now.diffuse": "1", "now.specular": "0.5", "now.shininess": "32",
    };
    assert.deepEqual(await rowsShown(run, Object.keys(shown)), shown);
    assert.equal(await positionShown(), "1.15 0.96 1.96");
    let position = "1.15 0.96 1.96";
    const steps = [
      [sliderOf("light.ambient"), "0.35", "Panel, ambientIntensity 0.35", { "light.ambient": "0.35", "now.ambient": "0.35" }],
      [sliderOf("light.diffuse"), "0.4", "Panel, diffuseIntensity 0.4", { "light.diffuse": "0.40", "now.diffuse": "0.4" }],
      [sliderOf("light.specular"), "0.8", "Panel, specularIntensity 0.8", { "light.specular": "0.80", "now.specular": "0.8" }],
      [sliderOf("light.shininess"), "3", "Panel, specularShiny_log 3, specularShinyness 8",
        { "light.shininess": "8", "now.shininess": "8" }],
      // The other two axes keep the light's own values, not their sliders' steps.
      [positionSlider(0), "2", "Panel, lightPos 2 0.959554 1.95715", {}, "2.00 0.96 1.96"],
      [positionSlider(1), "-3.5", "Panel, lightPos 2 -3.5 1.95715", {}, "2.00 -3.50 1.96"],
      [positionSlider(2), "0.05", "Panel, lightPos 2 -3.5 0.05", {}, "2.00 -3.50 0.05"],
    ];
    let count = 1;
    for (const [selector, value, line, changed, movedTo] of steps) {
      await setControl(run, selector, value);
      count += 1;
      assert.deepEqual((await run.waitForConsoleLines(count)).slice(count - 1), [line], selector);
      Object.assign(shown, changed);
      position = movedTo ?? position;
      await run.page.waitForFunction((want) => [...document.querySelectorAll('[data-item="light.position"] output')]
        .map((output) => output.textContent).join(" ") === want, {}, position);
      for (const [id, text] of Object.entries(changed)) {
        await run.waitForShown(id, text);
      }
      assert.deepEqual(await rowsShown(run, Object.keys(shown)), shown, selector);
      assert.equal(await positionShown(), position, selector);
    }
    await run.assertNoErrors();
    await run.close();
  });

  test("the panel is built from the program's table of its items: every row, its label, range, step and order",
    async () => {
      await openPage();
      await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
      const table = JSON.parse(await run.page.evaluate(() => Module.ccall("pagePanelTable", "string", [], [])));
      // The limits the keys and the wheel keep to reach the page through the table.
      const byId = Object.fromEntries(table.map((row) => [row.id, row]));
      const rangeOf = (id) => [byId[id].min, byId[id].max, byId[id].step];
      for (const id of ["light.ambient", "light.diffuse", "light.specular"]) {
        assert.deepEqual(rangeOf(id), [0.1, 1, 0.01], id);
      }
      assert.deepEqual(rangeOf("light.shininess"), [1, 8, 1]);
      assert.deepEqual(rangeOf("light.position"), [-10, 10, 0.01]);
      assert.deepEqual(byId["type.renderingType"].options.map((option) => option.value), [1, 2, 3, 4, 5, 6, 7]);
      assert.equal(byId["type.renderingType"].options[3].name, "4 Phong");

      // Every element that stands for a row, in the document's order, is one row of the table, in its order.
      const ids = await run.page.$$eval("#panel [data-item]", (elements) => elements.map((e) => e.dataset.item));
      assert.deepEqual(ids, table.map((row) => row.id));

      // Each row as the page built it, and as the table describes it.
      const built = await run.page.evaluate((rows) => rows.map((row) => {
        const element = document.querySelector(`[data-item="${row.id}"]`);
        const text = (e) => e.textContent.trim();
        const rangesOf = () => [...element.querySelectorAll('input[type="range"]')].map((slider) =>
          [Number(slider.min), Number(slider.max), Number(slider.step)]);
        switch (row.kind) {
          case "section":
            return { label: text(element.querySelector("h2")) };
          case "slider":
          case "whole-slider":
          case "three-sliders":
            return { labels: [...element.querySelectorAll("label > span")].map(text), ranges: rangesOf() };
          case "choice":
            return element.tagName === "SELECT"
              ? { label: element.getAttribute("aria-label"),
                  options: [...element.options].map((option) => [option.value, option.text]) }
              : { label: text(element.querySelector(".label")),
                  options: [...element.querySelectorAll("input")].map((radio) => [radio.value, text(radio.parentElement)]) };
          case "colour":
            return { label: text(element.querySelector("span")), picker: element.querySelector("input").type };
          case "check-box":
          case "button":
            return { label: text(element) };
          default:
            return { label: element.getAttribute("aria-label") ?? text(element.querySelector("th, td") ?? element) };
        }
      }), table);
      const expectedOf = (row) => {
        const range = [row.min, row.max, row.step];
        switch (row.kind) {
          case "slider":
          case "whole-slider":
            return { labels: [row.label], ranges: [range] };
          case "three-sliders":
            return { labels: row.parts.map((part) => `${row.label} ${part}`), ranges: row.parts.map(() => range) };
          case "choice":
            return { label: row.label, options: row.options.map((option) => [String(option.value), option.name]) };
          case "colour":
            return { label: row.label, picker: "color" };
          case "read-out":
            // A legend's row is its swatch and its text, with no label of its own.
            return { label: row.shows === "legend" ? "" : row.label };
          default:
            return { label: row.label };
        }
      };
      table.forEach((row, at) => assert.deepEqual(built[at], expectedOf(row), row.id));
      await run.assertNoErrors();
      await run.close();
    });

  test("the Lights section adds a light that changes the picture, and a falloff's plot takes the probed point's dot",
    async () => {
      await openPage();
      await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
      await run.page.select(TYPE_LIST, "3");
      await clickControl(run, PAUSE_BOX);  // one pose for the pictures before and after
      assert.deepEqual((await run.waitForConsoleLines(3)).slice(1), ["Panel, renderingType 3", "Panel, paused 1"]);
      await run.waitFrames(2);
      const before = await run.picture();
      // Light 2's row offers to add it, light 3's waits; light 2 chosen a spot
      // lights the scene, its own rows show, and light 3's offers next.
      assert.equal(await run.page.$eval('[data-item="lights.2.kind"]', rendered), false);
      await clickControl(run, optionOf("lights.1.kind", 3));
      assert.equal((await run.waitForConsoleLines(4))[3], "Panel, light 2 spot");
      await run.page.waitForFunction(() => document.querySelector('[data-item="lights.1.innerCone"]').offsetParent !== null);
      assert.ok(await run.page.$eval('[data-item="lights.2.kind"]', rendered), "light 3 may be added next");
      await run.waitFrames(3);
      const after = await run.picture();
      let changed = 0;
      for (let y = 0; y < after.height; y += 2) {
        for (let x = 0; x < after.width; x += 2) {
          changed += near(after.pixel(x, y), before.pixel(x, y), 2) ? 0 : 1;
        }
      }
      assert.ok(changed > 2000, `pixels changed by light 2: ${changed}`);

      // Light 1 fades by range: its plot shows, and a probe puts its dot on the curve.
      await clickControl(run, optionOf("lights.0.falloff", 1));
      await run.page.waitForFunction(() => document.querySelector('[data-item="lights.0.plot"]').offsetParent !== null);
      assert.match(await run.shown("lights.0.plot"), /probe a point for its dot$/);
      const box = await run.canvasBox();
      await run.page.mouse.click(box.x + 400.5, box.y + 300.5);
      await run.page.waitForFunction(() => /at the probed point d = \d+\.\d\d: \d\.\d{3}$/.test(
        document.querySelector('[data-item="lights.0.plot"] p').textContent));
      const dot = await run.page.$eval('[data-item="lights.0.plot"] canvas', (canvas) => canvas.dataset.dot);
      const [distance, falloff] = dot.split(" ").map(Number);
      // The range 50 of the table: 1 / (1 + 0.09 d + 0.032 d^2).
      assert.ok(Math.abs(falloff - 1 / (1 + 0.09 * distance + 0.032 * distance * distance)) < 1e-3, dot);
      const probe = (await run.consoleLines()).find((line) => line.startsWith("probe 400,300"));
      assert.match(probe, /\+ light 1 diffuse \d+ \d+ \d+ \+ specular \d+ \d+ \d+ \(falloff \d\.\d{3}\)/);
      await run.assertNoErrors();
      await run.close();
    });

  test("the light's colour reaches the program as chosen, and the swatch follows it", async () => {
    await openPage();
    await run.page.waitForFunction(() => !document.getElementById("panel").disabled);
    await run.page.select(TYPE_LIST, "4");
    assert.equal(await run.page.$eval(COLOUR_PICKER, (picker) => picker.value), "#fdf4f2");
    // Orange: much red, half green, no blue, so that red and blue cannot trade places unseen.
    await setControl(run, COLOUR_PICKER, "#ff8000");
    assert.deepEqual((await run.waitForConsoleLines(3)).slice(1),
                     ["Panel, renderingType 4", "Panel, lightColor 1 0.501961 0"]);
    await run.waitFrames(3);
    assert.equal(await run.page.$eval(COLOUR_PICKER, (picker) => picker.value), "#ff8000");
    // The marker glows in it: red over green over blue in every glowing pixel.
    const orange = (p) => p[0] > 90 && Math.abs(p[1] - p[0] * 0.5) <= 4 && p[2] <= 3;
    assert.ok((await run.picture()).shareOf(orange, MARKER_BOX) > 0.9, "the marker glows orange");
    await run.assertNoErrors();
    await run.close();
  });

  test("at a device pixel ratio of 2 the canvas draws a pixel for each of the screen's", async () => {
    run = await PageRun.open(session, "index.html", { viewport: { width: 1280, height: 900, deviceScaleFactor: 2 } });
    await run.waitForStart();
    await run.page.waitForFunction(() => document.getElementById("canvas").width === 1600);
    await run.waitFrames(3);
    const [width, height, clientWidth, clientHeight, ratio] = await run.page.$eval("#canvas", (c) => [
      c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]);
    assert.deepEqual([width, height, clientWidth, clientHeight, ratio], [1600, 1200, 800, 600, 2]);
    // The picture fills the drawing buffer, as at a ratio of 1: cleared corners, objects between.
    const picture = await run.picture();
    assert.deepEqual([picture.width, picture.height], [1600, 1200]);
    for (const [x, y] of [[0, 0], [1599, 0], [0, 1199], [1599, 1199]]) {
      assert.ok(near(picture.pixel(x, y), CLEAR_COLOUR, 1), `corner ${x},${y}: ${picture.pixel(x, y)}`);
    }
    assert.ok(picture.shareOf(isObject, [400, 300, 1200, 900]) > 0.05, "objects in the middle");
    await run.assertNoErrors();
    await run.close();
  });

  test("the canvas follows the page's size and keeps the picture whole", async () => {
    await openPage();
    await run.page.setViewport({ width: 680, height: 900 });
    await run.page.waitForFunction(() => {
      const canvas = document.getElementById("canvas");
      return canvas.clientWidth < 800 && canvas.width === canvas.clientWidth;
    });
    await run.waitFrames(3);
    const [width, height, clientWidth, clientHeight] = await run.page.$eval("#canvas", (c) => [
      c.width, c.height, c.clientWidth, c.clientHeight]);
    assert.deepEqual([width, height], [clientWidth, clientHeight]);
    assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `${width} x ${height}`);
    const picture = await run.picture();
    assert.equal(picture.width, width);
    for (const [x, y] of [[0, 0], [width - 1, 0], [0, height - 1], [width - 1, height - 1]]) {
      assert.ok(near(picture.pixel(x, y), CLEAR_COLOUR, 1), `corner ${x},${y}: ${picture.pixel(x, y)}`);
    }
    const middle = [width / 4, height / 4, (3 * width) / 4, (3 * height) / 4].map(Math.round);
    assert.ok(picture.shareOf(isObject, middle) > 0.05, "objects in the middle");

    await run.page.setViewport({ width: 1280, height: 900 });
    await run.page.waitForFunction(() => document.getElementById("canvas").width === 800);
    assert.deepEqual(await run.page.$eval("#canvas", (c) => [c.width, c.height]), [800, 600]);
    await run.assertNoErrors();
    await run.close();
  });

  test("a frame where nothing it shows changed changes nothing beside the canvas, the frame rate at most once a second",
    async () => {
      await openPage();
      const cdp = await run.page.target().createCDPSession();
      await cdp.send("Performance.enable");
      const layouts = async () =>
        (await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "LayoutCount").value;
      // Each plot drawn on its canvas, which no observer of the page sees.
      await run.page.evaluate(() => {
        window.plotsDrawn = 0;
        const clearRect = CanvasRenderingContext2D.prototype.clearRect;
        CanvasRenderingContext2D.prototype.clearRect = function (...box) {
          window.plotsDrawn += 1;
          return clearRect.apply(this, box);
        };
      });
      // The objects spin, the page's values stay as they are: as the page
      // starts; once a key has changed the rendering type; and with the
      // Lights section's falloff plot showing a probed point's dot.
      const states = [
        ["the start", async () => {}],
        ["R", async () => {
          await run.page.keyboard.press("KeyR");
          await run.waitForShown("now.renderingType", "2 Ambient only");
        }],
        ["a falloff's plot and a probe", async () => {
          await clickControl(run, optionOf("lights.0.falloff", 1));
          const box = await run.canvasBox();
          await run.page.mouse.click(box.x + 400.5, box.y + 300.5);
          await run.page.waitForFunction(() => /at the probed point d = /.test(
            document.querySelector('[data-item="lights.0.plot"] p').textContent));
        }],
      ];
      for (const [state, reach] of states) {
        await reach();
        await run.waitFrames(3);
        const plotsBefore = await run.page.evaluate(() => window.plotsDrawn);
        const layoutsBefore = await layouts();
        const changes = await changesOverFrames(run, 150);
        const laidOut = (await layouts()) - layoutsBefore;
        const frameRate = changes.filter((change) => change.in === "#fps");
        assert.deepEqual(changes.filter((change) => change.in !== "#fps"), [], `after ${state}`);
        assert.equal(await run.page.evaluate(() => window.plotsDrawn), plotsBefore, `plots drawn again after ${state}`);
        for (const [at, change] of frameRate.entries()) {
          assert.notEqual(change.after, change.before, "the frame rate shown again as it was");
          if (at > 0) {
            assert.ok(change.at - frameRate[at - 1].at >= 995, `the frame rate shown twice within a second: ${
              JSON.stringify(frameRate)}`);
          }
        }
        // The page is laid out again for a new frame rate, and for nothing else.
        assert.ok(laidOut <= frameRate.length, `${laidOut} layouts for ${frameRate.length} new frame rates`);
      }
      await run.assertNoErrors();
      await run.close();
    });

  test("start-up: a module the browser refuses to compile as it streams (served under another type) is compiled from its bytes",
    async () => {
      run = await PageRun.open(session, "index.html", { beforeLoad: () => {
        window.streamedCompiles = 0;
        WebAssembly.compileStreaming = () => {
          window.streamedCompiles += 1;
          return Promise.reject(new TypeError("Incorrect response MIME type. Expected 'application/wasm'."));
        };
      } });
      await run.waitForStart();
      assert.equal(await run.page.evaluate(() => window.streamedCompiles), 1);
      assert.equal(await run.page.$eval("#status", (status) => status.textContent), "Running.");
      const picture = await run.picture();
      assert.ok(picture.shareOf(isObject, MIDDLE_BOX) > 0.05, "objects in the middle");
      await run.assertNoErrors();
      await run.close();
    });

  test("start-up: module and data fetched once with the page, the module compiled and the context made before the program runs, no WebGL extension asked for, an opaque canvas, the panel from the second frame, the status told once",
    async () => {
      run = await PageRun.open(session, "index.html", { beforeLoad: () => {
        // The order of the module's compile, its instantiation and the asks
        // for the picture's context, with what each ask wanted.
        window.startOrder = [];
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, attributes = {}) {
          if (this.id === "canvas") {
            const { alpha, depth, stencil, antialias } = attributes;
            window.startOrder.push(["getContext", kind, { alpha, depth, stencil, antialias }]);
          }
          return getContext.call(this, kind, attributes);
        };
        for (const name of ["compileStreaming", "instantiate", "instantiateStreaming"]) {
          const original = WebAssembly[name];
          WebAssembly[name] = function (source, ...rest) {
            window.startOrder.push([name, source instanceof WebAssembly.Module ? "compiled module" : "bytes"]);
            return original.call(this, source, ...rest);
          };
        }
        window.extensionsAsked = [];
        const getExtension = WebGL2RenderingContext.prototype.getExtension;
        WebGL2RenderingContext.prototype.getExtension = function (name) {
          window.extensionsAsked.push(name);
          return getExtension.call(this, name);
        };
        window.panelAtStart = null;
        window.panelShownAtFrame = null;
        window.statusTexts = [];
        document.addEventListener("DOMContentLoaded", () => {
          const beside = document.getElementById("beside");
          window.panelAtStart = beside.hidden ? "hidden" : "shown";
          const status = document.getElementById("status");
          window.statusTexts.push([status.textContent, frameCount.frames]);
          new MutationObserver(() => window.statusTexts.push([status.textContent, frameCount.frames])).observe(status,
            { subtree: true, childList: true, characterData: true });
          new MutationObserver(() => {
            if (!beside.hidden && window.panelShownAtFrame === null) {
              window.panelShownAtFrame = frameCount.frames;
            }
          }).observe(beside, { attributes: true });
        });
      } });
      await run.waitForStart();
      const fetched = await run.page.evaluate(() =>
        performance.getEntriesByType("resource").map((entry) => [entry.name.split("/").pop(), entry.initiatorType]),
      );
      for (const file of ["candlework_basic_lighting_web.wasm", "candlework_basic_lighting_web.data"]) {
        assert.deepEqual(fetched.filter(([name]) => name === file), [[file, "link"]], JSON.stringify(fetched));
      }
      // The page compiles the module from its first bytes and makes the context
      // while the rest loads; the program instantiates that module, and its own
      // ask for a context, with the same attributes, gets the page's.
      const asked = { alpha: false, depth: true, stencil: true, antialias: false };
      assert.deepEqual(await run.page.evaluate(() => window.startOrder), [
        ["compileStreaming", "bytes"],
        ["getContext", "webgl2", asked],
        ["instantiate", "compiled module"],
        ["getContext", "webgl2", asked],
      ]);
      assert.deepEqual(await run.page.evaluate(() => window.extensionsAsked), []);
      // An opaque canvas: the browser composites it without blending it over the page.
      assert.equal(await run.page.evaluate(() => Module.ctx.getContextAttributes().alpha), false);
      assert.equal(await run.page.evaluate(() => window.panelAtStart), "hidden");
      assert.equal(await run.page.evaluate(() => window.panelShownAtFrame), 2);
      assert.equal(await run.page.$eval("#beside", (beside) => beside.hidden), false);
      // The status changes once, when the first frame is drawn, not at each step of the loading.
      assert.deepEqual(await run.page.evaluate(() => window.statusTexts),
                       [["Loading the program\u2026", 0], ["Running.", 1]]);

      // Lines beyond the console's height: it keeps the last one in view.
      await run.page.evaluate(() => {
        for (let line = 1; line <= 40; line += 1) {
          Module.print(`line ${line}`);
        }
      });
      await run.waitFrames(2);
      const [top, height, full] = await run.page.$eval("#console", (box) => [
        box.scrollTop,
        box.clientHeight,
        box.scrollHeight,
      ]);
      assert.ok(full > height, "the console overflows");
      assert.ok(top + height >= full - 1, `scrolled to ${top} + ${height} of ${full}`);
      await run.assertNoErrors();
      await run.close();
    });

  test("the clear-only floor page clears to the program's colour, in a context like the program's", async () => {
    run = await PageRun.open(session, "floor.html");
    await run.waitForStart();
    const picture = await run.picture();
    assert.equal(picture.shareOf((p) => near(p, CLEAR_COLOUR, 1)), 1);
    const { alpha, depth, antialias } = await run.page.evaluate(() => Module.ctx.getContextAttributes());
    assert.deepEqual({ alpha, depth, antialias }, { alpha: false, depth: true, antialias: false });
    await run.assertNoErrors();
    await run.close();
  });
});

// page_harness.mjs
// What the page's tests share: the built page served on 127.0.0.1, one
// headless chromium, a fresh tab per test that records every error the page
// reports, and pictures of the canvas measured in 8-bit RGB.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { PNG } from "pngjs";
import { launchBrowser } from "../../tools/web_browser.mjs";
import { serveFolder } from "../../tools/web_server.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const pageDir = process.env.CANDLEWORK_WEB_PAGE_DIR ?? join(root, "build", "web", "page");

// The clear colour (0.2, 0.3, 0.3) in 8-bit channels.
export const CLEAR_COLOUR = [51, 76, 76];
// lightColor in 8-bit channels: the light marker glows in it, unlit.
export const MARKER_COLOUR = [253, 244, 242];
// lightColor * objectColor * 255: the lit surface before its intensity.
export const SURFACE = [
  0.991426766 * 0.969401896 * 255,
  0.956779301 * 0.498726815 * 255,
  0.95035845 * 0.310568005 * 255,
];
// One notch of a wheel as chromium on Linux reports it.
export const NOTCH_PIXELS = 120;

export function near(p, q, tolerance) {
  return Math.abs(p[0] - q[0]) <= tolerance && Math.abs(p[1] - q[1]) <= tolerance && Math.abs(p[2] - q[2]) <= tolerance;
}

export class Picture {
  constructor(png) {
    this.width = png.width;
    this.height = png.height;
    this.data = png.data;
  }
  pixel(x, y) {
    const i = (y * this.width + x) * 4;
    return [this.data[i], this.data[i + 1], this.data[i + 2]];
  }
  // The pixels of a box (x0, y0 inclusive, x1, y1 exclusive), every step-th.
  *pixels([x0, y0, x1, y1] = [0, 0, this.width, this.height], step = 2) {
    for (let y = y0; y < y1; y += step) {
      for (let x = x0; x < x1; x += step) {
        yield this.pixel(x, y);
      }
    }
  }
  shareOf(test, box) {
    let count = 0;
    let total = 0;
    for (const p of this.pixels(box)) {
      total += 1;
      if (test(p)) {
        count += 1;
      }
    }
    return count / total;
  }
  countOf(test, box) {
    let count = 0;
    for (const p of this.pixels(box, 1)) {
      if (test(p)) {
        count += 1;
      }
    }
    return count;
  }
}

export const isClear = (p) => near(p, CLEAR_COLOUR, 3);
export const isObject = (p) => !near(p, CLEAR_COLOUR, 3);

// Run in the page: the text a row of the panel shows for its value, as
// page.js lays the row out: a slider's number (the first part's, of three
// sliders), a read-out's last cell, or a line's text; null before the row is built.
function rowText(id) {
  const row = document.querySelector(`[data-item="${id}"]`);
  if (row === null) {
    return null;
  }
  return (row.querySelector("output") ?? row.querySelector("td:last-child") ?? row).textContent;
}

// One server and one browser for a test file.
export async function startSession() {
  const { server, url } = await serveFolder(pageDir);
  const browser = await launchBrowser();
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A tab on one of the served pages, with what the page reports.
export class PageRun {
  // viewport: the tab's size and device pixel ratio, set before the page
  // loads; beforeLoad, when given, runs in the tab before any of the page's scripts.
  static async open(session, file = "index.html", { viewport, beforeLoad } = {}) {
    const run = new PageRun(await session.browser.newPage());
    if (viewport) {
      await run.page.setViewport(viewport);
    }
    if (beforeLoad) {
      await run.page.evaluateOnNewDocument(beforeLoad);
    }
    await run.page.goto(session.url + file);
    return run;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      // Chromium reports WebGL errors as console warnings.
      if (message.type() === "error" || /WebGL|GL_INVALID|GL ERROR/i.test(message.text())) {
        if (!/^OpenGL ES 3\.0 \(WebGL 2\.0/.test(message.text())) {
          this.errors.push(`console ${message.type()}: ${message.text()}`);
        }
      }
    });
    page.on("requestfailed", (request) => this.errors.push(`request failed: ${request.url()}`));
    page.on("response", (response) => {
      if (response.status() >= 400) {
        this.errors.push(`HTTP ${response.status()}: ${response.url()}`);
      }
    });
  }

  async frames() {
    return this.page.evaluate(() => frameCount.frames);
  }

  // Waits until the main loop has run `count` more frames than now, so the
  // picture on screen was drawn after whatever happened before the call.
  async waitFrames(count = 3) {
    const target = (await this.frames()) + count;
    await this.page.waitForFunction((n) => frameCount.frames >= n, { timeout: 30000 }, target);
  }

  async waitForStart() {
    await this.page.waitForFunction(() => frameCount.frames >= 3, { timeout: 60000 });
  }

  async consoleLines() {
    const text = await this.page.$eval("#console", (box) => box.textContent);
    return text.split("\n").filter((line) => line.length > 0);
  }

  // Waits for the page's console to hold `count` lines and returns them.
  async waitForConsoleLines(count) {
    await this.page.waitForFunction(
      (n) => document.getElementById("console").textContent.split("\n").filter((l) => l).length >= n,
      { timeout: 10000 },
      count,
    );
    return this.consoleLines();
  }

  // The text a row of the panel shows for its value (see rowText).
  async shown(id) {
    return this.page.evaluate(rowText, id);
  }

  async waitForShown(id, text) {
    await this.page.waitForFunction(`(${rowText})(${JSON.stringify(id)}) === ${JSON.stringify(text)}`,
      { timeout: 10000 });
  }

  async canvasBox() {
    return this.page.$eval("#canvas", (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
    });
  }

  // The canvas as drawn, scrolled back into view first: a control clicked
  // far down the panel scrolls the page.
  async picture() {
    await this.page.evaluate(() => window.scrollTo(0, 0));
    const box = await this.canvasBox();
    const png = await this.page.screenshot({ clip: box, type: "png", captureBeyondViewport: false });
    return new Picture(PNG.sync.read(Buffer.from(png)));
  }

  // Several pictures a few frames apart: the objects spin between them.
  async pictures(count = 4) {
    const pictures = [];
    for (let i = 0; i < count; i += 1) {
      await this.waitFrames(2);
      pictures.push(await this.picture());
    }
    return pictures;
  }

  async pointAtCanvas() {
    const box = await this.canvasBox();
    await this.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  }

  // Turns the wheel by whole notches (positive: away from the user) with
  // the given keys held.
  // Notches away from the user are positive. Sideways, the wheel's travel
  // comes as deltaX, as browsers send Shift + wheel.
  async scroll(notches, modifiers = [], { sideways = false } = {}) {
    await this.pointAtCanvas();
    for (const key of modifiers) {
      await this.page.keyboard.down(key);
    }
    const delta = notches > 0 ? -NOTCH_PIXELS : NOTCH_PIXELS;
    for (let i = 0; i < Math.abs(notches); i += 1) {
      await this.page.mouse.wheel(sideways ? { deltaX: delta } : { deltaY: delta });
    }
    for (const key of [...modifiers].reverse()) {
      await this.page.keyboard.up(key);
    }
  }

  async webglError() {
    return this.page.evaluate(() => Module.ctx.getError());
  }

  // No error of any kind so far: nothing thrown, nothing logged, no failed
  // request, and WebGL's error flag clear (it keeps the first error of any
  // frame until someone asks, and the program never asks).
  async assertNoErrors() {
    assert.equal(await this.webglError(), 0, "WebGL error flag");
    assert.deepEqual(this.errors, []);
  }

  async close() {
    await this.page.close();
  }
}

export function mean(values) {
  return values.reduce((sum, value) => sum + value, 0) / values.length;
}

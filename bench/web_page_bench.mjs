// web_page_bench.mjs
// The program's page against the page that only clears and presents, side
// by side in one run of headless chromium (WebGL 2 in SwiftShader): the time
// from the start of navigation to the first frame, and frames per second.
// Rounds alternate the two pages, each in a fresh tab, so both see the same
// machine; each round's pair gives a ratio, and the figure is their median.
// Usage: node bench/web_page_bench.mjs [--rounds=N] [--seconds=S] [--uncapped] [--breakdown]
// Beside frames per second, the processor time the browser's processes spent
// per frame over the same window: the GPU process (where SwiftShader draws and
// the page is composited) and the page's renderer, read from /proc.
// --uncapped lifts chromium's frame-rate cap, so frames per second shows
// what a frame costs rather than the display's refresh. --breakdown times the
// steps to the first frame instead, from the browser's own clocks: the
// downloads (PerformanceResourceTiming), the module's compile, the context,
// the shader build, the images and the first frame (from the WebGL calls
// that end each step, watched from outside the program).
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../tools/web_browser.mjs";
import { serveFolder } from "../tools/web_server.mjs";

const options = Object.fromEntries(
  process.argv.slice(2).map((arg) => {
    const [name, value = "true"] = arg.replace(/^--/, "").split("=");
    return [name, value];
  }),
);
const rounds = Number(options.rounds ?? 5);
const seconds = Number(options.seconds ?? 3);
const uncapped = options.uncapped === "true";
const breakdown = options.breakdown === "true";
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const pageDir = process.env.CANDLEWORK_WEB_PAGE_DIR ?? join(root, "build", "web", "page");

const pages = [
  { name: "clear and present only", file: "floor.html", firstFrame: [], fps: [], cpu: [], steps: [] },
  { name: "the program's page", file: "index.html", firstFrame: [], fps: [], cpu: [], steps: [] },
];

// The processor time, in milliseconds, that the browser's processes have
// used so far, summed by kind (gpu-process, renderer, ...; the browser
// itself has no --type): every process descended from the browser's.
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
function processorTimes(browserPid) {
  const processes = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      // The fields after the command's name in parentheses: state, parent, ...
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const commandLine = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      processes.set(Number(pid), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        kind: commandLine.match(/--type=([a-z-]+)/)?.[1] ?? "browser",
      });
    } catch {
      // gone between the listing and the reading
    }
  }
  const ours = new Set([browserPid]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const [pid, { parent }] of processes) {
      if (!ours.has(pid) && ours.has(parent)) {
        ours.add(pid);
        grown = true;
      }
    }
  }
  const byKind = {};
  for (const pid of ours) {
    const { kind, ticks } = processes.get(pid) ?? { kind: "browser", ticks: 0 };
    byKind[kind] = (byKind[kind] ?? 0) + (ticks * 1000) / ticksPerSecond;
  }
  return byKind;
}

// Runs in the page before its own scripts: notes when the calls that end
// each step of start-up are made, on performance.now()'s clock.
function watchStartup() {
  const seen = [];
  window.startupCalls = seen;
  const note = (name, at) => seen.push([name, at]);
  const watch = (owner, name) => {
    const original = owner[name];
    owner[name] = function (...args) {
      const start = performance.now();
      const result = original.apply(this, args);
      note(name, start);
      note(`${name} returned`, performance.now());
      return result;
    };
  };
  watch(HTMLCanvasElement.prototype, "getContext");
  for (const name of ["enable", "clearColor", "createShader", "linkProgram", "getProgramParameter", "texImage2D"]) {
    watch(WebGL2RenderingContext.prototype, name);
  }
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      note("compile", performance.now());
      return original.apply(this, args).then((result) => {
        note("compiled", performance.now());
        return result;
      });
    };
  }
  const requestFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) =>
    requestFrame.call(window, (time) => {
      note("animation frame", performance.now());
      callback(time);
    });
}

// The steps of one start-up, in milliseconds, from the calls seen and the
// resources loaded: each step runs from the end of the one before.
function stepsOf({ calls, resources, firstFrameAt }) {
  const first = (name) => calls.find(([n]) => n === name)?.[1];
  const last = (name) => calls.findLast(([n]) => n === name)?.[1];
  const downloaded = Math.max(...resources.map(([, end]) => end));
  const compiled = first("compiled");
  // A page may make its context while the module compiles: the start then
  // waits for it only as long as it takes past the compile (none if less).
  const contextMade = Math.max(first("getContext returned"), compiled);
  // The first call after the context is made: the version line's, or the floor's clear colour.
  const afterContext = first("enable") ?? first("clearColor");
  const linked = calls.find(([n, at]) => n === "getProgramParameter returned" && at > (first("linkProgram") ?? 0))?.[1];
  const imagesDone = last("texImage2D returned");
  const frameStart = first("animation frame");
  return {
    "downloads (html, scripts, module, data)": downloaded,
    "module compiled, after its download": compiled - downloaded,
    "context made": contextMade - compiled,
    "context set up (extensions)": afterContext - contextMade,
    "shader pair built": linked === undefined ? 0 : linked - afterContext,
    "images decoded and uploaded": imagesDone === undefined ? 0 : imagesDone - linked,
    "rest of start-up, wait for the first animation frame":
      frameStart - (imagesDone ?? afterContext),
    "first frame": firstFrameAt - frameStart,
    "total: navigation to the first frame": firstFrameAt,
  };
}

async function measure(browser, url, entry) {
  const page = await browser.newPage();
  if (breakdown) {
    await page.evaluateOnNewDocument(watchStartup);
  }
  await page.goto(url + entry.file, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => frameCount.frames >= 1, { timeout: 60000, polling: "raf" });
  // frameCount's times are performance.now(): milliseconds since navigation began.
  entry.firstFrame.push(await page.evaluate(() => frameCount.firstFrameAt));
  if (breakdown) {
    entry.steps.push(
      stepsOf(
        await page.evaluate(() => ({
          calls: window.startupCalls,
          resources: performance.getEntriesByType("resource").map((e) => [e.name, e.responseEnd]),
          firstFrameAt: frameCount.firstFrameAt,
        })),
      ),
    );
    await page.close();
    return;
  }
  // One second to settle, then count frames over the measured window.
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  const before = processorTimes(browser.process().pid);
  const [frames, elapsed] = await page.evaluate(
    (ms) =>
      new Promise((done) => {
        const startFrames = frameCount.frames;
        const startTime = performance.now();
        setTimeout(() => done([frameCount.frames - startFrames, performance.now() - startTime]), ms);
      }),
    seconds * 1000,
  );
  const after = processorTimes(browser.process().pid);
  entry.fps.push((frames * 1000) / elapsed);
  const perFrame = (kind) => ((after[kind] ?? 0) - (before[kind] ?? 0)) / frames;
  entry.cpu.push({ gpu: perFrame("gpu-process"), renderer: perFrame("renderer") });
  await page.close();
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(values, digits) {
  const low = Math.min(...values).toFixed(digits);
  const high = Math.max(...values).toFixed(digits);
  return `${median(values).toFixed(digits)} (${low} to ${high})`;
}

const { server, url } = await serveFolder(pageDir);
const browser = await launchBrowser({
  extraArgs: uncapped ? ["--disable-gpu-vsync", "--disable-frame-rate-limit"] : [],
});
try {
  // A first page of each, not counted: the browser starts its GPU process
  // with the first context it is asked for.
  for (const entry of pages) {
    await measure(browser, url, { ...entry, firstFrame: [], fps: [], cpu: [], steps: [] });
  }
  for (let round = 0; round < rounds; round += 1) {
    // Each round in the other order from the one before.
    for (const entry of round % 2 === 0 ? pages : [...pages].reverse()) {
      await measure(browser, url, entry);
    }
  }
} finally {
  await browser.close();
  server.close();
}

const [floor, program] = pages;
const pairRatios = (key) => median(program[key].map((value, round) => value / floor[key][round]));
if (breakdown) {
  console.log(`${rounds} rounds; the steps to the first frame, medians in milliseconds (lowest to highest)`);
  console.log(`${"".padEnd(54)} ${floor.name.padEnd(28)} ${program.name}`);
  for (const step of Object.keys(program.steps[0])) {
    const of = (entry) => summary(entry.steps.map((steps) => steps[step]), 1);
    console.log(`${step.padEnd(54)} ${of(floor).padEnd(28)} ${of(program)}`);
  }
  console.log(`program / floor, median of the rounds' ratios: first frame ${pairRatios("firstFrame").toFixed(2)}`);
} else {
  console.log(`${rounds} rounds, ${seconds} s of frames each, frame rate ${uncapped ? "uncapped" : "capped by chromium"}`);
  console.log("median (lowest to highest)");
  for (const entry of pages) {
    console.log(
      `${entry.name.padEnd(24)} first frame ${summary(entry.firstFrame, 0)} ms   ${summary(entry.fps, 1)} frames/s`,
    );
  }
  console.log("processor time per frame, ms, median (lowest to highest)");
  for (const entry of pages) {
    const of = (kind) => summary(entry.cpu.map((times) => times[kind]), 2);
    console.log(`${entry.name.padEnd(24)} GPU process ${of("gpu")}   renderer ${of("renderer")}`);
  }
  console.log(
    `program / floor, median of the rounds' ratios: first frame ${pairRatios("firstFrame").toFixed(2)},` +
      ` frames per second ${pairRatios("fps").toFixed(2)}`,
  );
}

// web_page_bench.mjs
// The program's page against the page that only clears and presents, side
// by side in one run of headless chromium (WebGL 2 in SwiftShader): the time
// from the start of navigation to the first frame, and frames per second.
// Rounds alternate the two pages, each in a fresh tab, so both see the same
// machine. Usage: node bench/web_page_bench.mjs [--rounds=N] [--seconds=S] [--uncapped]
// --uncapped lifts chromium's frame-rate cap, so frames per second shows
// what a frame costs rather than the display's refresh.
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
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const pageDir = process.env.CANDLEWORK_WEB_PAGE_DIR ?? join(root, "build", "web", "page");

const pages = [
  { name: "clear and present only", file: "floor.html", firstFrame: [], fps: [] },
  { name: "the program's page", file: "index.html", firstFrame: [], fps: [] },
];

async function measure(browser, url, entry) {
  const page = await browser.newPage();
  await page.goto(url + entry.file, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => frameCount.frames >= 1, { timeout: 60000, polling: "raf" });
  // frameCount's times are performance.now(): milliseconds since navigation began.
  entry.firstFrame.push(await page.evaluate(() => frameCount.firstFrameAt));
  // One second to settle, then count frames over the measured window.
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  const [frames, elapsed] = await page.evaluate(
    (ms) =>
      new Promise((done) => {
        const startFrames = frameCount.frames;
        const startTime = performance.now();
        setTimeout(() => done([frameCount.frames - startFrames, performance.now() - startTime]), ms);
      }),
    seconds * 1000,
  );
  entry.fps.push((frames * 1000) / elapsed);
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
  for (let round = 0; round < rounds; round += 1) {
    for (const entry of pages) {
      await measure(browser, url, entry);
    }
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`${rounds} rounds, ${seconds} s of frames each, frame rate ${uncapped ? "uncapped" : "capped by chromium"}`);
console.log("median (lowest to highest)");
for (const entry of pages) {
  console.log(`${entry.name.padEnd(24)} first frame ${summary(entry.firstFrame, 0)} ms   ${summary(entry.fps, 1)} frames/s`);
}
const [floor, program] = pages;
const firstFrameRatio = median(program.firstFrame) / median(floor.firstFrame);
const fpsRatio = median(program.fps) / median(floor.fps);
console.log(`program / floor: first frame ${firstFrameRatio.toFixed(2)}, frames per second ${fpsRatio.toFixed(2)}`);

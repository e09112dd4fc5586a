// web_browser.mjs
// Headless chromium for the page's tests, its picture and its benchmark:
// the system's chromium driven by puppeteer-core, with WebGL 2 rendered in
// software (SwiftShader through ANGLE), a fresh profile every time, and none
// of the browser's own network traffic.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

// CANDLEWORK_CHROMIUM names the browser; otherwise the first chromium on PATH.
export function findChromium() {
  if (process.env.CANDLEWORK_CHROMIUM) {
    return process.env.CANDLEWORK_CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("No chromium found: install Debian's chromium or set CANDLEWORK_CHROMIUM");
}

// extraArgs: more chromium switches (the benchmark lifts the frame-rate cap).
export async function launchBrowser({ width = 1280, height = 900, extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "candlework-chromium-"));
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--disable-quic",
    "--metrics-recording-only",
    ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox; a user keeps it.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    defaultViewport: { width, height },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

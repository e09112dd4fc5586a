// web_picture.mjs
// Loads the program's page in headless chromium, shows rendering type 7 on
// cubes (everything at once) and saves a picture of the whole page.
// node tools/web_picture.mjs PAGE_FOLDER PICTURE.png
import { launchBrowser } from "./web_browser.mjs";
import { serveFolder } from "./web_server.mjs";

const [folder, picture] = process.argv.slice(2);
if (!folder || !picture) {
  console.error("usage: node tools/web_picture.mjs PAGE_FOLDER PICTURE.png");
  process.exit(2);
}

const { server, url } = await serveFolder(folder);
const browser = await launchBrowser({ width: 1280, height: 800 });
try {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => frameCount.frames >= 3, { timeout: 60000 });
  for (const key of ["r", "r", "r", "r", "r", "r", "s"]) {
    await page.keyboard.press(key);
  }
  await page.waitForFunction(
    () => document.querySelector('[data-item="now.renderingType"] td')?.textContent.startsWith("7") &&
      document.querySelector('[data-item="now.mesh"] td').textContent === "cubes",
  );
  // Two lighting lines on the page's console, as a person tuning it would see.
  const canvas = await page.$("#canvas");
  const box = await canvas.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.keyboard.down("Shift");
  await page.mouse.wheel({ deltaY: -120 });
  await page.keyboard.up("Shift");
  await page.keyboard.down("Control");
  await page.mouse.wheel({ deltaY: -120 });
  await page.keyboard.up("Control");
  await page.waitForFunction(() => document.getElementById("console").textContent.includes("specularIntensity"));
  // The frame rate of a whole second of frames, so that it is on the page too.
  await page.waitForFunction(() => document.getElementById("fps").textContent !== "", { timeout: 10000 });
  await page.screenshot({ path: picture, fullPage: true });
} finally {
  await browser.close();
  server.close();
}

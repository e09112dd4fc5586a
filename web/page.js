// page.js: wires the program to its page: the console lines as printed, the
// values each frame is drawn with, the frame rate, and the loading status.
// The program reads everything from Module before its script runs.
"use strict";

const renderingTypeNames = {
  1: "vertex colours, unlit",
  2: "ambient only",
  3: "ambient + diffuse",
  4: "Phong",
  5: "Blinn-Phong",
  6: "Phong, first image",
  7: "Phong, both images",
};

// How each value reads on the page; the program's own console prints floats
// with six significant digits, and so does the page.
const settingFormats = {
  renderingType: (value) => `${value}: ${renderingTypeNames[value]}`,
  ambientIntensity: (value) => formatFloat(value),
  diffuseIntensity: (value) => formatFloat(value),
  specularIntensity: (value) => formatFloat(value),
  specularShinyness: (value) => formatFloat(value),
  cubeMeshSelected: (value) => (value ? "cubes" : "squares"),
  wireframeKeyHeld: (value) => (value ? "outlines" : "filled"),
  fieldOfView: (value) => `${formatFloat(value)}°`,
};

function formatFloat(value) {
  return String(Number(value.toPrecision(6)));
}

const consoleBox = document.getElementById("console");
const statusLine = document.getElementById("status");
const fpsCell = document.getElementById("fps");
const settingCells = new Map(
  [...document.querySelectorAll("[data-setting]")].map((cell) => [cell.dataset.setting, cell]),
);
const shownSettings = new Map();

function appendConsoleLine(line) {
  consoleBox.append(line + "\n");
  consoleBox.scrollTop = consoleBox.scrollHeight;
}

// Called by the program after every frame; only changed values touch the page.
function showSettings(settings) {
  for (const [name, value] of Object.entries(settings)) {
    if (shownSettings.get(name) !== value) {
      shownSettings.set(name, value);
      settingCells.get(name).textContent = settingFormats[name](value);
    }
  }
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

// emscripten's GLFW asks for the pointer as soon as the program disables the
// cursor, before anyone has clicked; the browser refuses that request (and
// grants the one every click on the canvas makes), so the refusal is no error.
const requestPointerLock = canvas.requestPointerLock.bind(canvas);
canvas.requestPointerLock = (...options) => {
  const request = requestPointerLock(...options);
  request?.catch?.((refusal) => {
    if (refusal.name !== "NotAllowedError") {
      throw refusal;
    }
  });
  return request;
};

var Module = {
  canvas,
  print: (line) => {
    console.log(line);
    appendConsoleLine(line);
  },
  printErr: (line) => console.error(line),
  setStatus: (text) => {
    statusLine.textContent = text || "Running.";
  },
  postMainLoop: countFrame,
  showSettings,
};

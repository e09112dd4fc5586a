// frame_count.js: counts the frames that the program's main loop has run,
// for the page's frame rate and for the tests and the benchmark that read it.
"use strict";

const frameCount = { frames: 0, firstFrameAt: null };

// Emscripten calls this after each run of the frame function.
function countFrame() {
  frameCount.frames += 1;
  if (frameCount.firstFrameAt === null) {
    frameCount.firstFrameAt = performance.now();
  }
}

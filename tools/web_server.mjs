// web_server.mjs
// Serves one folder over HTTP on 127.0.0.1 only, with the content types a
// WebAssembly page needs. As a program: node tools/web_server.mjs FOLDER [PORT]
// prints the address and serves until stopped; port 0 (the default) takes a free one.
//
// It reads regular files and nothing else: GET and HEAD only, nothing whose
// real path (links followed) lies outside the folder, nothing that is not a
// regular file (a folder, a named pipe, a socket, a device is never opened),
// and a request whose file cannot be read gets an error status while the
// server goes on; a path that names nothing it could serve (a NUL byte, a
// link loop, a name too long) gets a 4xx. Every response releases its file,
// whether or not the client stayed for it.
import { constants, realpathSync, statSync } from "node:fs";
import { open, realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pipeline } from "node:stream";
import { pathToFileURL } from "node:url";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};
const allowedMethods = ["GET", "HEAD"];
const portMax = 65535;

// The errors that say a path names no file to serve, and those that say it
// may not be read; anything else is the server's own fault.
const notFoundCodes = ["ENOENT", "ENOTDIR", "EISDIR", "ELOOP", "ENAMETOOLONG", "ENXIO"];
const forbiddenCodes = ["EACCES", "EPERM"];
// Opening without waiting: a named pipe put in the file's place after the
// check would otherwise hold the open, and the thread it runs on, until
// something writes to it. A regular file opens the same either way.
const openFlags = constants.O_RDONLY | constants.O_NONBLOCK;

// The status for a file that cannot be opened or read.
function statusFor(error) {
  if (notFoundCodes.includes(error.code)) {
    return 404;
  }
  return forbiddenCodes.includes(error.code) ? 403 : 500;
}

function inside(root, path) {
  return path === root || path.startsWith(root + sep);
}

// The file a request names, or the status that answers it instead.
async function fileFor(root, request) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  } catch {
    return { status: 404 }; // not valid percent-encoding: it names nothing, as a missing file does
  }
  if (path.includes("\0")) {
    return { status: 400 }; // no file name holds a NUL byte
  }
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  // Nothing outside the folder, whatever the request's path says, and
  // whatever links inside the folder point at.
  if (!inside(root, file)) {
    return { status: 403 };
  }
  try {
    if (!inside(root, await realpath(file))) {
      return { status: 403 };
    }
    // Looked at, not opened: only a regular file is ever opened.
    return (await stat(file)).isFile() ? { file } : { status: 404 };
  } catch (error) {
    return { status: statusFor(error) };
  }
}

async function answer(root, request, response) {
  if (!allowedMethods.includes(request.method)) {
    response.writeHead(405, { Allow: allowedMethods.join(", ") }).end();
    return;
  }
  const { file, status } = await fileFor(root, request);
  if (!file) {
    response.writeHead(status).end();
    return;
  }
  // The file is opened once and everything is read through that handle, so
  // a file removed or replaced after the check is either served whole or
  // not at all.
  let handle;
  try {
    handle = await open(file, openFlags);
    const info = await handle.stat();
    if (!info.isFile()) {
      throw Object.assign(new Error("not a file"), { code: "EISDIR" });
    }
    response.writeHead(200, {
      "Content-Type": contentTypes[extname(file)] ?? "application/octet-stream",
      "Content-Length": info.size,
      "Cache-Control": "no-store",
    });
  } catch (error) {
    await handle?.close();
    response.writeHead(statusFor(error)).end();
    return;
  }
  if (request.method === "HEAD") {
    await handle.close();
    response.end();
    return;
  }
  // pipeline destroys both sides when either ends early, a client that
  // goes away included; the stream closes the handle as it is destroyed.
  pipeline(handle.createReadStream(), response, () => {});
}

// Resolves with { server, url } once the folder is served.
export function serveFolder(folder, port = 0) {
  const root = realpathSync(resolve(folder));
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) {
        response.writeHead(500);
      }
      response.end();
    });
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

function isFolder(path) {
  try {
    return statSync(path).isDirectory();
  } catch {
    return false;
  }
}

// The port as a command line gives it: a whole number from 0 to portMax.
function parsePort(text) {
  return /^\d{1,5}$/.test(text) && Number(text) <= portMax ? Number(text) : null;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, portText = "0", ...rest] = process.argv.slice(2);
  if (!folder || rest.length > 0) {
    console.error("usage: node tools/web_server.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const port = parsePort(portText);
  if (port === null) {
    console.error(`web_server.mjs: the port must be a whole number from 0 to ${portMax}, not "${portText}"`);
    process.exit(2);
  }
  if (!isFolder(folder)) {
    console.error(`web_server.mjs: there is no folder "${folder}" to serve`);
    process.exit(2);
  }
  let served;
  try {
    served = await serveFolder(folder, port);
  } catch (error) {
    if (error.code !== "EADDRINUSE") {
      throw error;
    }
    console.log(`Port ${port} is taken; serving on a free one.`);
    served = await serveFolder(folder, 0);
  }
  const { url } = served;
  console.log(`Serving ${resolve(folder)} at ${url} (Ctrl+C stops)`);
}

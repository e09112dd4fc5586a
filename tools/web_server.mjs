// web_server.mjs
// Serves one folder over HTTP on 127.0.0.1 only, with the content types a
// WebAssembly page needs. As a program: node tools/web_server.mjs FOLDER [PORT]
// prints the address and serves until stopped; port 0 (the default) takes a free one.
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Resolves with { server, url } once the folder is served.
export function serveFolder(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    // A path that is not valid percent-encoding finds nothing, as a missing
    // file does.
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
      // Nothing outside the folder, whatever the request's path says.
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      const info = await stat(file);
      if (!info.isFile()) {
        throw new Error("not a file");
      }
      response.writeHead(200, {
        "Content-Type": contentTypes[extname(file)] ?? "application/octet-stream",
        "Content-Length": info.size,
        "Cache-Control": "no-store",
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "0"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node tools/web_server.mjs FOLDER [PORT]");
    process.exit(2);
  }
  let served;
  try {
    served = await serveFolder(folder, Number(port));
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

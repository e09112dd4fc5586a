// server.test.mjs
// The page's static server (tools/web_server.mjs) on a scratch folder, asked
// as a client would, raw paths included: what it serves and how, the
// methods it takes, that nothing outside its folder comes out (through
// `..`, a sibling folder or a link), that a file it cannot read gets an
// error status while it goes on, that it serves regular files only (never
// waiting on a named pipe), that a path naming nothing gets a 4xx and never
// a 500, that every response releases its file, and that its command line
// refuses a bad port in one line.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { chmodSync, closeSync, constants, copyFileSync, mkdirSync, mkdtempSync, openSync, readdirSync, readlinkSync,
  rmSync, symlinkSync, unlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { createServer as createSocketServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serveFolder } from "../../tools/web_server.mjs";

const serverScript = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "tools", "web_server.mjs");
const bigSize = 8 * 1024 * 1024;

// One request with the path sent exactly as given; resolves with the status,
// the headers and the body, or fails when no answer has come within timeout ms.
function ask(url, path, method = "GET", timeout = 10000) {
  return new Promise((done, fail) => {
    const { hostname, port } = new URL(url);
    const sent = request({ hostname, port, path, method, agent: false, timeout }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks).toString() }));
    });
    sent.on("timeout", () => sent.destroy(new Error(`no answer to ${method} ${path.slice(0, 80)} within ${timeout} ms`)));
    sent.on("error", fail);
    sent.end();
  });
}

// A download the client gives up after its first bytes.
function abandon(url, path) {
  return new Promise((done) => {
    const { hostname, port } = new URL(url);
    const sent = request({ hostname, port, path, agent: false }, (response) => {
      response.once("data", () => {
        sent.destroy();
        done();
      });
    });
    sent.on("error", () => {});
    sent.end();
  });
}

// How many of this process's descriptors are open on the file.
function descriptorsOn(file) {
  let count = 0;
  for (const fd of readdirSync("/proc/self/fd")) {
    try {
      count += readlinkSync(`/proc/self/fd/${fd}`) === file ? 1 : 0;
    } catch {
      // closed while listed
    }
  }
  return count;
}

async function waitUntil(condition, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!condition()) {
    assert.ok(Date.now() < deadline, `not within ${timeout} ms: ${what}`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

// Runs the server as a program; resolves with its exit code and error lines,
// or, once it serves, with its address and the process.
// As nobody, the server runs from a copy beside the folder it serves: the
// checkout may lie in a directory only its owner can enter.
function startProgram(args, { asNobody = false, copyIn = null } = {}) {
  let script = serverScript;
  if (asNobody) {
    script = join(copyIn, "web_server.mjs");
    copyFileSync(serverScript, script);
    chmodSync(script, 0o644);
  }
  const command = asNobody
    ? ["setpriv", ["--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", process.execPath, script, ...args]]
    : [process.execPath, [serverScript, ...args]];
  const child = spawn(command[0], command[1], { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  let err = "";
  return new Promise((done) => {
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const serving = out.match(/ at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (serving) {
        done({ url: serving[1], child });
      }
    });
    child.stderr.on("data", (chunk) => {
      err += chunk;
    });
    child.on("exit", (code) => done({ code, errors: err.split("\n").filter((line) => line) }));
  });
}

describe("the page's server", () => {
  let scratch;
  let site;
  let served;
  before(async () => {
    scratch = mkdtempSync(join(tmpdir(), "candlework_server_"));
    site = join(scratch, "site");
    mkdirSync(join(site, "sub"), { recursive: true });
    writeFileSync(join(site, "index.html"), "<p>the page</p>");
    writeFileSync(join(site, "app.js"), "'use strict';");
    writeFileSync(join(site, "sub", "style.css"), "p {}");
    writeFileSync(join(site, "big.data"), Buffer.alloc(bigSize, 7));
    // Outside the folder: a file beside it and a sibling folder whose name
    // begins with the folder's.
    writeFileSync(join(scratch, "outside.txt"), "not to be served");
    mkdirSync(join(scratch, "site2"));
    writeFileSync(join(scratch, "site2", "secret.txt"), "not to be served either");
    symlinkSync(join(scratch, "outside.txt"), join(site, "link-out.txt"));
    symlinkSync("/etc/passwd", join(site, "system.txt"));
    symlinkSync(join(scratch, "site2"), join(site, "folder-out"));
    symlinkSync("index.html", join(site, "link-in.html"));
    served = await serveFolder(site);
  });
  after(async () => {
    await new Promise((done) => served.server.close(done));
    rmSync(scratch, { recursive: true, force: true });
  });

  test("GET serves a file whole with its type, HEAD its headers alone", async () => {
    const cases = [
      ["/", "text/html; charset=utf-8", "<p>the page</p>"],
      ["/index.html", "text/html; charset=utf-8", "<p>the page</p>"],
      ["/app.js", "text/javascript; charset=utf-8", "'use strict';"],
      ["/sub/style.css", "text/css; charset=utf-8", "p {}"],
      ["/link-in.html", "text/html; charset=utf-8", "<p>the page</p>"],
    ];
    for (const [path, type, body] of cases) {
      const got = await ask(served.url, path);
      assert.deepEqual([got.status, got.headers["content-type"], got.body], [200, type, body], path);
      assert.equal(got.headers["content-length"], String(body.length), path);
      const head = await ask(served.url, path, "HEAD");
      assert.deepEqual([head.status, head.headers["content-length"], head.body], [200, String(body.length), ""],
                       path);
    }
    assert.equal((await ask(served.url, "/no-such-file.js")).status, 404);
    assert.equal((await ask(served.url, "/sub")).status, 404, "a folder is no file");
    assert.equal((await ask(served.url, "/%E0%A4%A")).status, 404, "not valid percent-encoding");
  });

  test("every other method is refused with 405 and the methods it takes", async () => {
    for (const method of ["POST", "PUT", "DELETE", "OPTIONS", "TRACE", "PATCH"]) {
      const got = await ask(served.url, "/index.html", method);
      assert.deepEqual([got.status, got.headers.allow, got.body], [405, "GET, HEAD", ""], method);
    }
  });

  test("nothing outside the folder is served, by any path or link", async () => {
    const cases = [
      // The URL's own dot segments stay inside: they name files in the folder.
      ["/../outside.txt", 404],
      ["/%2e%2e/outside.txt", 404],
      // Encoded slashes make a path that leaves the folder once decoded.
      ["/..%2foutside.txt", 403],
      ["/..%2fsite2%2fsecret.txt", 403],
      ["/sub/..%2f..%2fsite2/secret.txt", 403],
      // Links are followed to where they point.
      ["/link-out.txt", 403],
      ["/system.txt", 403],
      ["/folder-out/secret.txt", 403],
    ];
    for (const [path, status] of cases) {
      const got = await ask(served.url, path);
      assert.equal(got.status, status, path);
      assert.doesNotMatch(got.body, /not to be served|root:/, path);
    }
  });

  test("only regular files are served: a pipe, a socket or a folder gets 404, and pipes stall nothing", async () => {
    const pipe = join(site, "pipe.data");
    execFileSync("mkfifo", [pipe]);
    symlinkSync("pipe.data", join(site, "link-to-pipe.data"));
    const socket = createSocketServer();
    await new Promise((done) => socket.listen(join(site, "socket.data"), done));
    // A reader stuck on the pipe is let go by a writer's open; none is
    // stuck once the mend holds, and then there is no reader to meet.
    const releaseReaders = () => {
      try {
        closeSync(openSync(pipe, constants.O_WRONLY | constants.O_NONBLOCK));
      } catch {
        // no reader waits on the pipe
      }
    };
    try {
      const cases = [
        ["/pipe.data", 404],
        ["/link-to-pipe.data", 404],
        ["/socket.data", 404],
        ["/sub", 404],
        ["/sub/", 404],
      ];
      for (const [path, status] of cases) {
        assert.equal((await ask(served.url, path, "GET", 5000)).status, status, path);
        assert.equal((await ask(served.url, path, "HEAD", 5000)).status, status, `HEAD ${path}`);
      }
      // Many at once: more than the threads node keeps for files.
      const many = Array.from({ length: 8 }, () => ask(served.url, "/pipe.data", "GET", 5000));
      const later = await ask(served.url, "/app.js", "GET", 5000);
      assert.deepEqual([later.status, later.body], [200, "'use strict';"], "a request after eight for the pipe");
      assert.deepEqual((await Promise.all(many)).map((got) => got.status), Array(8).fill(404));
    } finally {
      releaseReaders();
      await new Promise((done) => socket.close(done));
      unlinkSync(join(site, "link-to-pipe.data"));
      unlinkSync(pipe);
    }
  });

  test("a path that names nothing it could serve gets a 4xx, never a 500", async () => {
    symlinkSync("loop-b", join(site, "loop-a"));
    symlinkSync("loop-a", join(site, "loop-b"));
    symlinkSync("self", join(site, "self"));
    const long = "a".repeat(1000);
    try {
      const cases = [
        ["/%00", 400],
        ["/index.html%00", 400],
        ["/sub/%00/style.css", 400],
        ["/loop-a", 404],
        ["/self", 404],
        ["/self/index.html", 404],
        [`/${long}`, 404],
        [`/${long}/index.html`, 404],
        [`/sub/${long}.css`, 404],
        [`/${"b/".repeat(3000)}c`, 404],
        ["/index.html/more", 404],
        ["/%ff%fe", 404],
      ];
      for (const [path, status] of cases) {
        assert.equal((await ask(served.url, path)).status, status, path.slice(0, 80));
      }
      assert.equal((await ask(served.url, "/index.html")).status, 200, "and the server goes on");
    } finally {
      for (const name of ["loop-a", "loop-b", "self"]) {
        unlinkSync(join(site, name));
      }
    }
  });

  test("a file that goes while it is asked for gets an error status, and the server goes on", async () => {
    // The page is rebuilt while it is served: its files come and go.
    const file = join(site, "rebuilt.js");
    let going = true;
    const churn = (async () => {
      while (going) {
        writeFileSync(file, "x".repeat(4096));
        await new Promise((done) => setImmediate(done));
        try {
          unlinkSync(file);
        } catch {
          // already gone
        }
        await new Promise((done) => setImmediate(done));
      }
    })();
    const statuses = new Set();
    for (let round = 0; round < 20; round += 1) {
      const answers = await Promise.all(Array.from({ length: 20 }, () => ask(served.url, "/rebuilt.js")));
      for (const got of answers) {
        statuses.add(got.status);
        if (got.status === 200) {
          assert.equal(got.body.length, Number(got.headers["content-length"]), "served whole, or not at all");
        }
      }
    }
    going = false;
    await churn;
    assert.deepEqual([...statuses].filter((status) => status !== 200 && status !== 404), []);
    assert.equal((await ask(served.url, "/index.html")).status, 200);
  });

  test("a file it may not read gets 403, and the server goes on", async () => {
    const locked = join(site, "locked.html");
    writeFileSync(locked, "locked");
    chmodSync(locked, 0o000);
    // root reads any file: the server then runs as nobody, who may read the rest.
    const asRoot = process.getuid() === 0;
    let url = served.url;
    let child = null;
    if (asRoot) {
      for (const path of [scratch, site, join(site, "sub")]) {
        chmodSync(path, 0o755);
      }
      ({ url, child } = await startProgram([site, "0"], { asNobody: true, copyIn: scratch }));
      assert.ok(url, "the server started as nobody");
    }
    try {
      assert.equal((await ask(url, "/locked.html")).status, 403);
      assert.equal((await ask(url, "/index.html")).body, "<p>the page</p>");
    } finally {
      child?.kill();
      unlinkSync(locked);
    }
  });

  test("every response releases its file, whether or not the client stayed", async () => {
    const big = join(site, "big.data");
    for (let i = 0; i < 20; i += 1) {
      await abandon(served.url, "/big.data");
    }
    await waitUntil(() => descriptorsOn(big) === 0, "no descriptor left open after 20 abandoned downloads");
    const answers = await Promise.all(Array.from({ length: 20 }, () => ask(served.url, "/big.data")));
    assert.ok(answers.every((got) => got.status === 200 && got.body.length === bigSize));
    await Promise.all(Array.from({ length: 20 }, () => ask(served.url, "/big.data", "HEAD")));
    await waitUntil(() => descriptorsOn(big) === 0, "no descriptor left open after 40 whole answers");
  });

  test("its command line refuses a bad port, or a folder that is not there, in one line", async () => {
    const cases = [
      [[site, "eighty"], 'web_server.mjs: the port must be a whole number from 0 to 65535, not "eighty"'],
      [[site, "65536"], 'web_server.mjs: the port must be a whole number from 0 to 65535, not "65536"'],
      [[site, "-1"], 'web_server.mjs: the port must be a whole number from 0 to 65535, not "-1"'],
      [[site, "80.5"], 'web_server.mjs: the port must be a whole number from 0 to 65535, not "80.5"'],
      [[site, ""], 'web_server.mjs: the port must be a whole number from 0 to 65535, not ""'],
      [[join(scratch, "nowhere"), "0"], `web_server.mjs: there is no folder "${join(scratch, "nowhere")}" to serve`],
      [[join(site, "index.html"), "0"], `web_server.mjs: there is no folder "${join(site, "index.html")}" to serve`],
      [[], "usage: node tools/web_server.mjs FOLDER [PORT]"],
    ];
    for (const [args, line] of cases) {
      const { code, errors, child } = await startProgram(args);
      child?.kill();
      assert.deepEqual([code, errors], [2, [line]], args.join(" "));
    }
    // A good port serves.
    const { url, child } = await startProgram([site, "0"]);
    assert.equal((await ask(url, "/app.js")).body, "'use strict';");
    child.kill();
  });
});

// A small static file server for the web build:  node serve.mjs DIR [--address HOST:PORT]
// Serves DIR (build-web/web) with the right types (application/wasm for the program, which
// browsers need to compile it while it downloads), asks browsers to check their copies (an
// unchanged file costs a "not modified" and no body), sends the brotli or gzip copy the site
// was built with to a browser that takes it, and answers nothing outside DIR. Port 0 takes a
// free port. The browser test imports serve().
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// The file of DIR that a request path names, or null when it names none.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.includes("\0")) return null;
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Start serving root on host:port; resolves to { url, close(), sent(), asked(), bodies() } once
// listening, sent() being the bytes of the bodies sent so far, asked() the paths asked for so
// far (without their queries) and bodies() those answered with a body, in order.
export function serve(root, host = "127.0.0.1", port = 8080) {
  const base = resolve(root);
  const sockets = new Set();
  let sentBytes = 0;
  const askedPaths = [];
  const bodyPaths = [];
  const server = createServer((request, response) => {
    const askedPath = (request.url || "/").split("?")[0];
    askedPaths.push(askedPath);
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileFor(base, request.url || "/");
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found\n");
      return;
    }
    const stat = statSync(file);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "ETag": tag,
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let sent = file;
    const accepted = String(request.headers["accept-encoding"] || "");
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (new RegExp(`\\b${encoding}\\b`).test(accepted) && existsSync(file + suffix)) {
        headers["Content-Encoding"] = encoding;
        sent = file + suffix;
        break;
      }
    }
    headers["Content-Length"] = statSync(sent).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    sentBytes += headers["Content-Length"];
    bodyPaths.push(askedPath);
    createReadStream(sent).pipe(response);
  });
  server.on("connection", (s) => {
    sockets.add(s);
    s.on("close", () => sockets.delete(s));
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      const shown = host.includes(":") ? `[${host}]` : host;
      done({
        url: `http://${shown}:${bound}/`,
        sent: () => sentBytes,
        asked: () => [...askedPaths],
        bodies: () => [...bodyPaths],
        // Stop at once, open connections too: the browser then finds no server at all.
        close: () => new Promise((closed) => {
          server.close(() => closed());
          for (const s of sockets) s.destroy();
        }),
      });
    });
  });
}

// HOST:PORT, [IPv6]:PORT, HOST alone or :PORT.
export function parseAddress(text) {
  const m = /^(?:\[([^\]]+)\]|([^:]*))(?::(\d+))?$/.exec(text);
  if (!m) return null;
  const port = m[3] === undefined ? 8080 : Number(m[3]);
  if (port > 65535) return null;
  return { host: m[1] || m[2] || "127.0.0.1", port };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let dir = null;
  let address = { host: "127.0.0.1", port: 8080 };
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--address" && i + 1 < args.length) {
      address = parseAddress(args[++i]);
      if (!address) {
        console.error(`serve: --address wants HOST:PORT, not "${args[i]}"`);
        process.exit(2);
      }
    } else if (!dir && !args[i].startsWith("-")) {
      dir = args[i];
    } else {
      console.error("usage: node serve.mjs DIR [--address HOST:PORT]");
      process.exit(2);
    }
  }
  if (!dir) {
    console.error("usage: node serve.mjs DIR [--address HOST:PORT]");
    process.exit(2);
  }
  serve(dir, address.host, address.port).then(
    ({ url }) => {
      console.log(`Brelvonda is at ${url}  (Ctrl+C stops the server)`);
      // Listening on every address: the ones a phone on the same network can open.
      if (address.host === "0.0.0.0" || address.host === "::") {
        const port = new URL(url).port;
        for (const list of Object.values(networkInterfaces())) {
          for (const a of list || []) {
            if (!a.internal && a.family === "IPv4") console.log(`  also http://${a.address}:${port}/`);
          }
        }
      }
    },
    (e) => {
      console.error(`serve: cannot listen on ${address.host}:${address.port} (${e.message})`);
      process.exit(1);
    });
}

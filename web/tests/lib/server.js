// The page served as a phone would get it: 127.0.0.1 only, a free port, .wasm as application/wasm,
// compressed when the browser asks for it (and the file is worth compressing), nothing outside the folder.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, gzipSync, constants as zlib } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff2': 'font/woff2',
  '.css': 'text/css; charset=utf-8',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: sending them through gzip again only costs time.
const STORED = new Set(['.png', '.woff2', '.ogg', '.mp3', '.opus', '.webm', '.jpg']);

// Compresses the way a static server would on the fly: brotli if asked, else gzip.
export function encodeFor(acceptEncoding, ext, body) {
  if (STORED.has(ext) || body.length < 256) return { body, encoding: null };
  if (/\bbr\b/.test(acceptEncoding)) {
    return {
      body: brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } }),
      encoding: 'br',
    };
  }
  if (/\bgzip\b/.test(acceptEncoding)) return { body: gzipSync(body, { level: 9 }), encoding: 'gzip' };
  return { body, encoding: null };
}

// Serves root on 127.0.0.1; resolves to { url, server, requests, close() }. requests counts what
// was asked for, so a test can see that a reload was served by the service worker instead.
export async function serve(root) {
  const base = path.resolve(root);
  const cache = new Map();  // path + encoding -> compressed body, so the benchmark measures the page
  const requests = [];
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://127.0.0.1');
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith('/')) rel += 'index.html';
      const file = path.resolve(base, '.' + rel);
      if (file !== base && !file.startsWith(base + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        requests.push({ path: rel, status: 404 });
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const ext = path.extname(file).toLowerCase();
      const accept = String(req.headers['accept-encoding'] || '');
      const key = `${file}|${/\bbr\b/.test(accept) ? 'br' : /\bgzip\b/.test(accept) ? 'gzip' : ''}|${info.mtimeMs}`;
      let encoded = cache.get(key);
      if (!encoded) {
        encoded = encodeFor(accept, ext, await readFile(file));
        cache.set(key, encoded);
      }
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Content-Length': encoded.body.length,
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoded.encoding) headers['Content-Encoding'] = encoded.encoding;
      requests.push({ path: rel, status: 200, bytes: encoded.body.length, encoding: encoded.encoding });
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else res.end(encoded.body);
    } catch (error) {
      res.writeHead(500).end(String(error));
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    server,
    requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}

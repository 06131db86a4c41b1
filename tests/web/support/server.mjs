// A static server for the browser build's site folder, on 127.0.0.1 only and on a free port:
// the project's own (scripts/web/serve.py), which sends the precompressed files to browsers
// that accept them. It is a process of its own, stopped by its pid.
import { spawn } from 'node:child_process';

import { fileURLToPath } from 'node:url';

import { withDeadline } from './deadline.mjs';

const kServer = fileURLToPath(new URL('../../../scripts/web/serve.py', import.meta.url));

export async function startServer(folder) {
  const server = spawn(
    'python3',
    ['-u', kServer, folder, '0'],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let log = '';
  server.stderr.on('data', (chunk) => {
    log += chunk;
  });
  const port = await withDeadline(
    new Promise((resolve, reject) => {
      let said = '';
      server.stdout.on('data', (chunk) => {
        said += chunk;
        const found = /Serving HTTP on 127\.0\.0\.1 port (\d+)/.exec(said);
        if (found) {
          resolve(Number(found[1]));
        }
      });
      server.on('exit', (code) => reject(new Error(`the server ended at once (${code}): ${log}`)));
    }),
    10000,
    'the server to start',
  ).catch((error) => {
    server.kill('SIGKILL');
    throw error;
  });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  return {
    origin: `http://127.0.0.1:${port}`,
    log: () => log,
    // Stops the server by its pid: politely, then for good.
    async stop() {
      if (server.exitCode !== null || server.signalCode !== null) {
        return;
      }
      process.kill(server.pid, 'SIGTERM');
      try {
        await withDeadline(exited, 5000, 'the server to stop');
      } catch {
        process.kill(server.pid, 'SIGKILL');
        await withDeadline(exited, 5000, 'the server to be killed');
      }
    },
  };
}

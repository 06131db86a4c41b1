// Debian's Chromium, headless, driven by puppeteer-core (which downloads no browser). The
// packages come from web/node_modules (npm ci in web/).
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(new URL('../../../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

export const chromiumPath = process.env.TUMBLEBET_CHROMIUM || '/usr/bin/chromium';

// `autoplay`: let the page play sound without a key or click first, as a test needs.
export async function launchBrowser({ autoplay = true } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tumblebet-chromium-'));
  const args = ['--no-first-run', '--no-default-browser-check', '--disable-extensions'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox'); // Chromium refuses to run as root with its sandbox
  }
  // Sound at once, or only once the player has pressed a key or clicked in the page.
  const policy = autoplay ? 'no-user-gesture-required' : 'document-user-activation-required';
  args.push(`--autoplay-policy=${policy}`);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args,
    timeout: 30000,
    protocolTimeout: 60000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

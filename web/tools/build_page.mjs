// Writes the page's index.html from its template: the boot script and the style sheet inlined
// (so the first paint needs nothing but the page itself), the boot script's hash in the
// Content-Security-Policy that allows it, and the version.
//
//   node build_page.mjs TEMPLATE BOOT-SCRIPT VERSION OUTPUT STYLE-SHEET...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [template, bootFile, version, output, ...styleFiles] = process.argv.slice(2);
const boot = readFileSync(bootFile, 'utf8');
const style = styleFiles.map((file) => readFileSync(file, 'utf8')).join('\n');
const hash = `sha256-${createHash('sha256').update(boot, 'utf8').digest('base64')}`;
const fill = { '@BOOT_SCRIPT@': boot, '@BOOT_HASH@': hash, '@STYLE@': style, '@VERSION@': version };
let page = readFileSync(template, 'utf8');
for (const [mark, text] of Object.entries(fill)) {
  if (!page.includes(mark)) {
    throw new Error(`${template} has no ${mark}`);
  }
  page = page.replace(mark, () => text);
}
writeFileSync(output, page);

// The JavaScript linter's rules (ESLint, pinned in web/package.json, run by
// scripts/test.d/80-web.sh): its recommended rules over the page, the module's JavaScript
// libraries, the build tools, the browser tests and the benchmark.
import { createRequire } from 'node:module';

const require = createRequire(new URL('./web/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

export default [
  { ignores: ['build/**', 'dist/**', '**/node_modules/**'] },
  js.configs.recommended,
  {
    files: ['web/*.js', 'src/**/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.browser },
  },
  {
    // The module's libraries are scripts that emscripten pastes into the module.
    files: ['src/**/*.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    // Node programs, whose functions handed to the page run there.
    files: ['web/tools/*.mjs', 'tests/**/*.mjs', 'bench/*.mjs', 'scripts/**/*.mjs', 'eslint.config.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];

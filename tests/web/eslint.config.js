// How ESLint reads the page's scripts and the web tests (the test lint.page_scripts runs it
// from the project's folder): every name declared or imported, every import found, and the
// page's layers importing only downward.
import js from "@eslint/js";
import importPlugin from "eslint-plugin-import";
import globals from "globals";

const site = "window/web/site";

export default [
  { ignores: ["**/node_modules/**", "build/**"] },
  js.configs.recommended,
  importPlugin.flatConfigs.recommended,
  {
    languageOptions: { ecmaVersion: 2024, sourceType: "module" },
    rules: {
      "no-undef": "error",
      "import/no-cycle": "error",
      "import/no-self-import": "error",
      // What the build writes for the page: the compiled form and its list of controls.
      "import/no-unresolved": ["error", { ignore: ["^kavlo-generated/"] }],
    },
  },
  {
    files: [`${site}/**/*.js`],
    ignores: [`${site}/sw.js`],
    languageOptions: { globals: globals.browser },
    rules: {
      // The layers: what runs before the program and the widgets know nothing of the page,
      // nor of each other.
      "import/no-restricted-paths": [
        "error",
        {
          zones: [
            { target: `${site}/arriving`, from: [`${site}/widgets`, `${site}/page`], message: "what runs before the program imports nothing above it" },
            { target: `${site}/widgets`, from: [`${site}/arriving`, `${site}/page`], message: "a widget knows nothing of the page" },
          ],
        },
      ],
    },
  },
  // The service worker runs in a worker's scope, as a classic script.
  { files: [`${site}/sw.js`], languageOptions: { sourceType: "script", globals: globals.serviceworker } },
  // The build's pre-render and the tests run in Node.js; what the tests hand to a browser runs there.
  { files: ["window/web/*.mjs", "tests/web/**/*.mjs", "tests/web/*.js", "bench/web/**/*.mjs"], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
];

// Règles ESLint de tout le JavaScript du projet : l'interface tourne dans le navigateur,
// les tests, scripts et mesures sous node.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['ui/dist/**', 'node_modules/**', 'build*/**', 'tests/e2e/captures/**'] },
  js.configs.recommended,
  { languageOptions: { ecmaVersion: 2023, sourceType: 'module' } },
  { files: ['ui/**/*.js'], languageOptions: { globals: globals.browser } },
  { files: ['**/*.mjs', 'eslint.config.js'], languageOptions: { globals: globals.node } },
  // Les fonctions passées à page.evaluate s'exécutent dans la page.
  { files: ['tests/e2e/**/*.mjs', 'bench/*_navigateur.mjs'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
];

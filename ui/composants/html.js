// htm lié à Preact : le seul gabarit des écrans (pas de JSX).
import { h } from 'preact';
import htm from 'htm';

export const html = htm.bind(h);

import { h, render } from 'preact';
import { Demarrage } from './shell/demarrage.js';

render(h(Demarrage), document.getElementById('root'));

import { h, render } from 'preact';
import { Application } from './shell/application.js';

render(h(Application), document.getElementById('root'));

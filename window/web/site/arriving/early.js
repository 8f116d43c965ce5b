// What runs before the rest of the page has arrived, from the page's head: the watchdog, and
// the keeping of what the user does while the form's program is on its way.
import { keepEarlyInput } from "./early_input.js";
import { watchForPolicy } from "./startup.js";
import { watch } from "./watchdog.js";

// First: the page's style takes the page for one whose scripts were refused until they run.
document.documentElement.classList.add("scripted");
watchForPolicy();
watch();
keepEarlyInput();

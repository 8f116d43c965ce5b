// What runs before the rest of the page has arrived, from the page's head: the watchdog, and
// the keeping of what the user does while the form's program is on its way.
import { keepEarlyInput } from "./early_input.js";
import { begin, watchForPolicy } from "./startup.js";
import { watch } from "./watchdog.js";

begin();
watchForPolicy();
watch();
keepEarlyInput();

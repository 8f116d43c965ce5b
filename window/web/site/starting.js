// The page's watchdog, first in the file: a program that has not started once the page has
// arrived, whole or cut short, says so in words, instead of "Kavlo is loading…" for ever. Some
// engines never end the load of a page whose connection broke before its end; there the notice
// says, after a while, that the page may never come.
const sentences = {
  broken: "Kavlo could not start: its program did not arrive whole, or this browser could not compile it. Reload the page to try again.",
  slow: "Kavlo is still arriving: the connection is slow, or it broke. If nothing changes soon, reload the page to try again.",
};
const slowAfterMs = 10000;

const started = () => {
  const form = document.getElementById("frmKavloG");
  return form !== null && !form.classList.contains("loading");
};

// The loading notice, made where the page was cut before it.
function notice() {
  let starting = document.getElementById("starting");
  if (starting === null) {
    starting = document.createElement("p");
    starting.id = "starting";
    starting.className = "notice";
    starting.setAttribute("role", "status");
    document.body.prepend(starting);
  }
  return starting;
}

const slowly = setTimeout(() => {
  if (!started() && document.readyState === "loading") {
    const starting = notice();
    starting.textContent = sentences.slow;
    starting.classList.add("slow");
  }
}, slowAfterMs);

// The form goes, and the notice says why.
function broken() {
  clearTimeout(slowly);
  const starting = notice();
  if (started() || starting.classList.contains("failed")) {
    return;
  }
  document.getElementById("frmKavloG")?.remove();
  starting.textContent = sentences.broken;
  starting.hidden = false;
  starting.classList.remove("slow");
  starting.classList.add("failed");
}

// By the page's load, the form's script has run, unless it did not arrive whole; once it has,
// it starts the program after the first frame, and says itself when that fails.
addEventListener(
  "load",
  () => {
    clearTimeout(slowly);
    if (!document.getElementById("frmKavloG")?.hasAttribute("data-arrived")) {
      broken();
    }
  },
  { once: true },
);
document.addEventListener("kavlo-broken", broken, { once: true });

// Serves a folder of static files on localhost with the project's static server
// (scripts/lib/serve_folder.py), in a process of its own, as a static host serves the page.
import { spawn } from "node:child_process";
import { once } from "node:events";
import assert from "node:assert/strict";

const server = new URL("../../scripts/lib/serve_folder.py", import.meta.url).pathname;

// Resolves to { url, port, requests, misbehave, goOn, close }: requests lists each path asked
// for, in order, with the status it was answered with; misbehave({ "/index.html": { cut: 0.3 } })
// makes the server cut, drop or stall those files from then on, and misbehave({}) mends it; a
// stall lasts until goOn().
// With testHooks, the server's hooks for the tests (?kavlo-test-script=, the faults);
// port 0 takes a free port.
export async function serve(folder, { testHooks = true, port = 0 } = {}) {
  const child = spawn("/usr/bin/python3", [server, folder, String(port), ...(testHooks ? ["--test-hooks"] : [])], { stdio: ["ignore", "pipe", "inherit"] });
  // A word to the server's test hooks, which answer 204 when they have taken it.
  const tell = async (hook, body, what) => {
    const answer = await fetch(new URL(hook, site.url), { method: "POST", body });
    assert.equal(answer.status, 204, what);
  };
  const site = {
    url: "",
    port: 0,
    requests: [],
    misbehave: (faults) => tell("kavlo-test-faults", JSON.stringify(faults), "the server takes the faults"),
    goOn: () => tell("kavlo-test-go-on", "", "the server lets its stalled answers go on"),
    close: async () => {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill();
        await once(child, "exit");
      }
    },
  };
  let pending = "";
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    const lines = (pending + chunk).split("\n");
    pending = lines.pop();
    for (const line of lines) {
      const [kind, value, status] = line.split(" ");
      if (kind === "port") {
        site.url = `http://127.0.0.1:${value}/`;
        site.port = Number(value);
      } else if (kind === "request") {
        site.requests.push(`${value} ${status}`);
      }
    }
  });
  while (!site.url) {
    await once(child.stdout, "data");
  }
  return site;
}

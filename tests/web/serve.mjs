// Serves a folder of static files on localhost with the project's static server
// (scripts/lib/serve_folder.py), in a process of its own, as a static host serves the page.
import { spawn } from "node:child_process";
import { once } from "node:events";

const server = new URL("../../scripts/lib/serve_folder.py", import.meta.url).pathname;

// Resolves to { url, requests, close }: requests lists each path asked for, in order.
export async function serve(folder) {
  const child = spawn("/usr/bin/python3", [server, folder], { stdio: ["ignore", "pipe", "inherit"] });
  const site = { url: "", requests: [], close: () => child.kill() };
  let pending = "";
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    const lines = (pending + chunk).split("\n");
    pending = lines.pop();
    for (const line of lines) {
      const [kind, value] = line.split(" ");
      if (kind === "port") {
        site.url = `http://127.0.0.1:${value}/`;
      } else if (kind === "request") {
        site.requests.push(value);
      }
    }
  });
  while (!site.url) {
    await once(child.stdout, "data");
  }
  return site;
}

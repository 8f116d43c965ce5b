// The compiled form, started from its compiled program over the page's boundary and linked
// (program_link.js): made here once, and only read elsewhere.
import createForm from "kavlo-generated/form.mjs";
import { boundary } from "./boundary.js";
import { compiledProgram, linkProgram } from "./program_link.js";

export let program = null;

export function startProgram(compiled) {
  let ready = false;
  const module = { boundary, ...compiledProgram(compiled), onRuntimeInitialized: () => (ready = true) };
  createForm(module).catch?.(() => {});
  if (!ready) {
    throw new Error("Kavlo's program did not start");
  }
  program = linkProgram(module);
}

// What a page's renderer did on its main thread before a paint, read from Chromium's trace:
// the thread's CPU time in each phase (script, compile, parse, style, layout, paint, other), and
// the style and layout passes that script forced. Thread time, not wall time, so that another
// process on the machine does not move it.

// Each phase by the names of the trace's events; an event's own time (without the events inside
// it) goes to its phase, and the time of tasks that no named event covers to "other".
const phaseOf = new Map([
  ...["EvaluateScript", "FunctionCall", "v8.run", "v8.execute", "v8.callFunction", "RunMicrotasks", "TimerFire", "FireAnimationFrame", "EventDispatch", "V8.Execute"].map((name) => [name, "script"]),
  ...["v8.compile", "V8.CompileCode", "v8.compileModule", "V8.ScriptCompiler", "wasm.SyncCompile", "wasm.CompileLazy", "V8.CompileLazy", "v8.parseOnBackground", "V8.ParseProgram", "V8.ParseFunction", "v8.wasm.compiledModule", "wasm.SyncInstantiate"].map((name) => [name, "compile"]),
  ["ParseHTML", "parse"],
  ...["UpdateLayoutTree", "RecalculateStyles", "ParseAuthorStyleSheet"].map((name) => [name, "style"]),
  ...["Layout", "UpdateLayout"].map((name) => [name, "layout"]),
  ...["Paint", "PrePaint", "Layerize", "UpdateLayer", "PaintImage", "Decode Image", "Decode LazyPixelRef", "Commit", "ImageDecodeTask"].map((name) => [name, "paint"]),
]);
export const phases = ["script", "compile", "parse", "style", "layout", "paint", "other"];
const tasks = new Set(["ThreadControllerImpl::RunTask", "RunTask"]);
const scriptNames = new Set(["EvaluateScript", "FunctionCall", "v8.run", "v8.execute", "v8.callFunction", "TimerFire", "FireAnimationFrame", "EventDispatch"]);

// The renderer's main thread of the page's own process: the thread named CrRendererMain that
// painted, up to the given moment.
function mainThread(events, beforeTs) {
  const names = events.filter((event) => event.ph === "M" && event.name === "thread_name" && event.args?.name === "CrRendererMain");
  const painted = names.find(({ pid, tid }) => events.some((event) => event.pid === pid && event.tid === tid && event.name === "Paint" && event.ts <= beforeTs));
  return painted ?? names[0];
}

// { cpuMs: { phase: ms, ..., total }, forcedStyle, forcedLayout } for the main thread from the
// moment sinceTs to beforeTs (in the trace's microseconds): from the navigation to the paint.
export function phasesBetween(events, sinceTs, beforeTs) {
  const thread = mainThread(events, beforeTs);
  const own = events
    .filter((event) => event.ph === "X" && event.pid === thread.pid && event.tid === thread.tid && event.ts >= sinceTs && event.ts < beforeTs && typeof event.tdur === "number")
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const cpu = Object.fromEntries(phases.map((phase) => [phase, 0]));
  let forcedStyle = 0;
  let forcedLayout = 0;
  // Walk the events as they nest: each one's own time is its thread time less its children's.
  const stack = [];
  const close = (until) => {
    while (stack.length > 0 && stack.at(-1).end <= until) {
      const done = stack.pop();
      const phase = done.phase ?? (stack.length === 0 ? "other" : null);
      if (phase !== null) {
        cpu[phase] += Math.max(0, done.event.tdur - done.children);
        if (stack.length > 0) stack.at(-1).children += done.event.tdur;
      } else if (stack.length > 0) {
        // An unnamed event inside another: its time is its parent's.
        stack.at(-1).children += done.children;
      }
    }
  };
  for (const event of own) {
    close(event.ts);
    const named = phaseOf.get(event.name) ?? null;
    const isTask = tasks.has(event.name);
    if (stack.length === 0 && !isTask && named === null) {
      continue; // outside any task: not the thread's work
    }
    const inScript = stack.some((open) => scriptNames.has(open.event.name));
    if (inScript && named === "style") forcedStyle += 1;
    if (inScript && named === "layout") forcedLayout += 1;
    stack.push({ event, end: event.ts + (event.dur ?? 0), phase: isTask && stack.length === 0 ? named ?? null : named, children: 0 });
  }
  close(Infinity);
  const total = phases.reduce((sum, phase) => sum + cpu[phase], 0);
  const ms = Object.fromEntries([...phases, "total"].map((phase) => [phase, (phase === "total" ? total : cpu[phase]) / 1000]));
  return { cpuMs: ms, forcedStyle, forcedLayout };
}

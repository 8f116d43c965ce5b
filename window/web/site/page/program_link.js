// The compiled form (createForm, with its program inside) as the page and the build's prerender
// (prerender.mjs) reach it: its exports by what they do, and the one codec of the texts that
// pass between the two. A text travels as its UTF-16 code units, so that whatever the user
// typed comes back unchanged, lone surrogates included.
// What the compiled form's glue asks for its program, here a program already compiled:
// instantiating it then takes no compiling, and no file is looked for.
export const compiledProgram = (compiled) => ({
  instantiateWasm(imports, receive) {
    const instance = new WebAssembly.Instance(compiled, imports);
    receive(instance, compiled);
    return instance.exports;
  },
  locateFile: (name) => name,
});

export function linkProgram(module) {
  const memory = () => module.HEAPU8.buffer;

  // A text of the program's memory, code unit by code unit.
  module.readText = (pointer, length) => {
    const units = new Uint16Array(memory(), pointer, length);
    let text = "";
    for (let start = 0; start < units.length; start += 8192) {
      text += String.fromCharCode.apply(null, units.subarray(start, start + 8192));
    }
    return text;
  };

  // A Click brings the two lists' texts as they are now, root then chord, in memory of the
  // program's, which the program frees: all that its refresh reads of the page.
  const click = (exported) => (rootText, chordText) => {
    const length = rootText.length + chordText.length;
    const pointer = module._malloc(Math.max(length, 1) * 2);
    const units = new Uint16Array(memory(), pointer, length);
    for (let i = 0; i < rootText.length; ++i) {
      units[i] = rootText.charCodeAt(i);
    }
    for (let i = 0; i < chordText.length; ++i) {
      units[rootText.length + i] = chordText.charCodeAt(i);
    }
    exported(pointer, rootText.length, chordText.length);
  };

  return {
    create: module._kavlo_create,
    load: module._kavlo_load,
    click: { cboRoot: click(module._kavlo_cboRoot_click), cboChord: click(module._kavlo_cboChord_click), cmdShow: click(module._kavlo_cmdShow_click) },
    // A page's picture, painted: its RGBA bytes in the program's memory, which the painting
    // may have grown (and so replaced) on the way.
    paint(index, width, height, scale, lineRgb) {
      const pointer = module._kavlo_paint(index, width, height, scale, lineRgb);
      return new Uint8ClampedArray(memory(), pointer, width * height * 4);
    },
  };
}

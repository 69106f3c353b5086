// Reads the picture table and renders each row to PNG through rsvg-convert.
// Columns: sprite id, source, tint, background (empty or "-": none).
//   source  fluent:NAME  a colour icon, drawn as it is
//           game:NAME    a one-colour icon, filled with the tint (dark grey by default)
//           own:NAME     one of the table's own templates, its {tint} replaced
//   background  circle:#RRGGBB or round:#RRGGBB, drawn behind the icon, with :WxH another shape
// Template rows: "template", name, size (WxH pixels), SVG body on a box of
// that size ({tint}, {dark}, {light} are the tint and two shades of it).
import { readFileSync, writeFileSync, readdirSync, unlinkSync, mkdirSync } from "node:fs";
import { execFileSync } from "node:child_process";

const [fluentPath, gamePath, tablePath, outDir, ...only] = process.argv.slice(2);
const sets = { fluent: JSON.parse(readFileSync(fluentPath, "utf8")), game: JSON.parse(readFileSync(gamePath, "utf8")) };
const ICON_PX = 160;  // icons fill at most ~160 px of a 1080 x 1920 screen

function icon(set, name) {
  const s = sets[set];
  let n = name, extra = {};
  for (let i = 0; !s.icons[n] && s.aliases?.[n] && i < 8; ++i) { extra = { ...s.aliases[n], ...extra }; n = s.aliases[n].parent; }
  const ic = s.icons[n];
  if (!ic) throw new Error(`${set}:${name} is not in the set`);
  return { body: ic.body, w: ic.width ?? extra.width ?? s.width ?? 16, h: ic.height ?? extra.height ?? s.height ?? 16 };
}

function shade(hex, f) {
  const v = parseInt(hex.slice(1), 16);
  const ch = [16, 8, 0].map(sh => (v >> sh) & 255).map(c => Math.round(f < 1 ? c * f : c + (255 - c) * (f - 1)));
  return "#" + ch.map(c => c.toString(16).padStart(2, "0")).join("");
}

const rows = [], templates = {};
for (const [lineNo, line] of readFileSync(tablePath, "utf8").split("\n").entries()) {
  if (!line.trim() || line.startsWith("#")) continue;
  const cols = line.split("\t");
  if (cols[0] === "template") { const [w, h] = cols[2].split("x").map(Number); templates[cols[1]] = { w, h: h || w, svg: cols[3] }; continue; }
  if (cols.length < 2) throw new Error(`sources.tsv:${lineNo + 1}: needs an id and a source`);
  rows.push({ id: cols[0], src: cols[1], tint: cols[2] && cols[2] !== "-" ? cols[2] : "", bg: cols[3] && cols[3] !== "-" ? cols[3] : "" });
}

function svgOf(row) {
  const [set, name] = row.src.split(":");
  if (set === "own") {
    const t = templates[name];
    if (!t) throw new Error(`${row.id}: no template ${name}`);
    const tint = row.tint || "#ffffff";
    const body = t.svg.replaceAll("{tint}", tint).replaceAll("{dark}", shade(tint, 0.62)).replaceAll("{light}", shade(tint, 1.45));
    return { svg: `<svg xmlns="http://www.w3.org/2000/svg" width="${t.w}" height="${t.h}" viewBox="0 0 ${t.w} ${t.h}">${body}</svg>` };
  }
  const ic = icon(set, name);
  // A background may give the picture another shape ("round:#hex:200x160" for a wide button).
  let back = "", scale = 1, bw = 128, bh = 128;
  if (row.bg) {
    const [shape, colour, size] = row.bg.split(":");
    if (size) {
      const [w, h] = size.split("x").map(Number);
      bw = Math.round(128 * w / Math.max(w, h)), bh = Math.round(128 * h / Math.max(w, h));
    }
    back = shape === "circle"
      ? `<ellipse cx="${bw / 2}" cy="${bh / 2}" rx="${bw / 2 - 2}" ry="${bh / 2 - 2}" fill="${colour}" stroke="${shade(colour, 0.7)}" stroke-width="4"/>`
      : `<rect x="2" y="2" width="${bw - 4}" height="${bh - 4}" rx="28" fill="${colour}" stroke="${shade(colour, 0.7)}" stroke-width="4"/>`;
    scale = 0.72;
  }
  const side = Math.min(bw, bh) * scale, ox = (bw - side) / 2, oy = (bh - side) / 2;
  const fill = set === "game" ? ` color="${row.tint || "#3b3b48"}" fill="${row.tint || "#3b3b48"}"` : "";
  const pw = Math.round(ICON_PX * bw / 128), ph = Math.round(ICON_PX * bh / 128);
  return {
    svg: `<svg xmlns="http://www.w3.org/2000/svg" width="${pw}" height="${ph}" viewBox="0 0 ${bw} ${bh}">${back}` +
      `<svg x="${ox}" y="${oy}" width="${side}" height="${side}" viewBox="0 0 ${ic.w} ${ic.h}"${fill}>${ic.body}</svg></svg>`,
  };
}

mkdirSync(outDir, { recursive: true });
const ids = new Set();
for (const row of rows) {
  if (ids.has(row.id)) throw new Error(`${row.id} has two rows`);
  ids.add(row.id);
  if (only.length && !only.includes(row.id)) continue;
  const { svg } = svgOf(row);
  execFileSync("rsvg-convert", ["-f", "png", "-o", `${outDir}/${row.id}.png`], { input: svg });
}
// A picture whose row is gone goes too.
if (!only.length)
  for (const f of readdirSync(outDir))
    if (f.endsWith(".png") && !ids.has(f.slice(0, -4))) unlinkSync(`${outDir}/${f}`);
console.log(`${only.length || rows.length} pictures rendered into ${outDir}`);

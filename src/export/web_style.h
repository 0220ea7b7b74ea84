/*
 * Holds the page's complete style sheet as one string, which the head of the page inserts into its
 * style element. Colours are custom properties on the root element, and the rules mostly refer to
 * them by name, so the dark and print blocks can recolour the page by setting the properties anew.
 * The class names and ids are shared with the code that writes the markup: renaming one on a
 * single side silently drops its styling. The blocks for phones and print stand at the end
 * because, at equal specificity, the later rule wins; the print colours thus override the dark
 * ones.
 */
#pragma once
// The page's style sheet: system fonts, light and dark colours, a layout that reads on a
// phone and on a desktop, and print rules.

namespace calsum {

// The raw string ends at the first closing bracket followed by css and a quote, so the rules must
// not contain that sequence, nor a closing style tag. From 48rem the navigation bar sticks to the
// top, and the h2 scroll margin keeps a linked heading from landing beneath it. Chart labels get
// an outline in the panel colour, painted under the letters, to stay readable over bars. In print,
// scroll boxes show their overflow, since paper cannot scroll, and table heads are set to repeat
// on each sheet. The change lines keep their small type on phones because their selector is more
// specific than the tile rule.
inline constexpr const char* kPageStyle = R"css(
:root{color-scheme:light dark;--bg:#f7f8fa;--fg:#1b1f24;--muted:#57606a;--line:#d0d7de;
--panel:#fff;--accent:#0b5cad;--accent-soft:#dbe9f8;--busiest:#b35900;--ref:#8250df;
--high:#c9302c;--mid:#1a7f37;--low:#0b5cad;--none:#8c959f;--zone-high:#fbe9e8;
--zone-mid:#e6f4ea;--zone-low:#e3eefa}
@media (prefers-color-scheme:dark){:root{--bg:#0d1117;--fg:#e6edf3;--muted:#9da7b3;
--line:#30363d;--panel:#161b22;--accent:#58a6ff;--accent-soft:#102a46;--busiest:#f0883e;
--ref:#d2a8ff;--high:#ff7b72;--mid:#3fb950;--low:#58a6ff;--none:#6e7681;--zone-high:#2d1517;
--zone-mid:#10251a;--zone-low:#0f2136}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--fg);line-height:1.5;
font-family:system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","Helvetica Neue",Arial,sans-serif}
main{max-width:76rem;margin:0 auto;padding:1.25rem 1rem 3rem}
header{border-bottom:3px solid var(--accent);padding-bottom:.75rem;margin-bottom:1.25rem}
h1{font-size:1.75rem;line-height:1.2;margin:0 0 .4rem;overflow-wrap:anywhere}
h2{font-size:1.2rem;margin:2rem 0 .75rem}
header p{margin:.15rem 0;color:var(--muted)}
.warning{color:var(--high)!important;font-weight:600}
.tiles{display:grid;grid-template-columns:repeat(auto-fill,minmax(10rem,1fr));gap:.75rem;margin:0}
.tile{background:var(--panel);border:1px solid var(--line);border-radius:.6rem;padding:.7rem .9rem}
.tile dt{font-size:.85rem;color:var(--muted)}
.tile dd{margin:.1rem 0 0;font-size:1.6rem;font-weight:600;font-variant-numeric:tabular-nums}
.tile dd small{font-size:.9rem;font-weight:400;color:var(--muted)}
.charts{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,32rem),1fr));gap:1rem}
figure{margin:0;background:var(--panel);border:1px solid var(--line);border-radius:.6rem;
padding:.75rem}
figcaption{font-weight:600;margin-bottom:.4rem}
.chart{display:block;width:100%;height:auto}
.chart text{font-size:12px;fill:var(--muted)}
.chart .note{fill:var(--busiest);font-weight:600}
.chart .value{fill:var(--fg);font-weight:600}
.chart .grid{stroke:var(--line);stroke-width:1}.chart .faint{stroke-opacity:.45}
.chart .baseline{stroke:var(--muted);stroke-width:1.5}
.bar{fill:var(--accent)}
.bar.busiest{fill:var(--busiest)}
.bar.band-high{fill:var(--high)}.bar.band-mid{fill:var(--mid)}.bar.band-low{fill:var(--low)}
.bar.band-none{fill:var(--none)}
.zone-high{fill:var(--zone-high)}.zone-mid{fill:var(--zone-mid)}.zone-low{fill:var(--zone-low)}
.reference{stroke:var(--ref);stroke-width:2;stroke-dasharray:6 4}
.chart .reference-label{fill:var(--ref);font-weight:600}
.chart .note,.chart .value,.chart .reference-label{paint-order:stroke;stroke:var(--panel);
stroke-width:4px;stroke-linejoin:round}
.legend{font-size:.85rem;color:var(--muted);margin:.4rem 0 0}
.key{display:inline-block;width:.8em;height:.8em;border-radius:2px;margin:0 .3em 0 .8em;
vertical-align:-.05em}
.key.high{background:var(--high)}.key.mid{background:var(--mid)}.key.low{background:var(--low)}
.key.busiest{background:var(--busiest)}.key.ref{background:var(--ref)}
.key.none{background:var(--none)}.key.bar-key{background:var(--accent)}
.key.inner{background:var(--mid)}
.bar.current{fill:var(--busiest)}.inner-bar{fill:var(--mid)}
.tile dd.change{font-size:.8rem;font-weight:400;color:var(--muted);margin:0}
p.note{font-size:.9rem;color:var(--muted);margin:.5rem 0;max-width:48rem}
nav.sections{display:flex;flex-wrap:wrap;gap:.25rem 1rem;padding:.5rem 1rem;
background:var(--panel);border-bottom:1px solid var(--line);font-size:.95rem}
nav.sections a{color:var(--accent);text-decoration:none}
nav.sections a:hover,nav.sections a:focus{text-decoration:underline}
h2{scroll-margin-top:3.5rem}
@media (min-width:48rem){nav.sections{position:sticky;top:0;z-index:1}}
.scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;background:var(--panel);
border:1px solid var(--line);border-radius:.6rem;margin-bottom:1rem}
table{border-collapse:collapse;width:100%;font-size:.95rem}
caption{text-align:left;font-weight:600;padding:.6rem .75rem;caption-side:top}
.count{color:var(--muted);font-weight:400}
th,td{padding:.35rem .75rem;border-top:1px solid var(--line);text-align:left;vertical-align:top}
thead th{border-top:0;font-size:.85rem;color:var(--muted);font-weight:600;background:var(--bg)}
tbody th{font-weight:400;white-space:nowrap}
.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
tfoot th,tfoot td{font-weight:600;border-top:2px solid var(--muted)}
tbody tr:hover{background:var(--accent-soft)}
#downloads td:last-child{min-width:16rem}
footer{margin-top:2rem;font-size:.85rem;color:var(--muted)}
@media (max-width:40rem){main{padding:1rem .6rem 2rem}h1{font-size:1.4rem}
.tile dd{font-size:1.3rem}.chart text{font-size:20px}.chart .minor{display:none}
#protocol-chart text{font-size:17px}}
@media print{nav.sections{display:none}:root{color-scheme:light;--bg:#fff;--fg:#000;--muted:#333;--line:#999;--panel:#fff;
--accent-soft:#fff;--zone-high:#fff;--zone-mid:#fff;--zone-low:#fff}
body{background:#fff;color:#000;font-size:10pt}main{max-width:none;padding:0}
.scroll{overflow:visible;border:0}.big{break-before:page}
.charts{grid-template-columns:repeat(2,1fr)}
figure,tr,.tile{break-inside:avoid}thead{display:table-header-group}}
)css";

}  // namespace calsum

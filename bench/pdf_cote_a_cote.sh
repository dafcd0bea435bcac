#!/usr/bin/env bash
# PDF d'un registre de caisse de 1 000 lignes en paysage : écrivain natif (dans le processus
# et par `natavia pdf`) face à Chromium sans affichage imprimant une page HTML du même
# tableau (--print-to-pdf), dans la même exécution. Médianes ; tailles des deux fichiers.
# Usage : bench/pdf_cote_a_cote.sh [dossier de construction] (défaut : build)
set -euo pipefail
cd "$(dirname "$0")/.."
CONSTRUCTION="${1:-build}"
BENCH="$CONSTRUCTION/bench/bench_pdf"
NATAVIA="$CONSTRUCTION/natavia"
[ -x "$BENCH" ] && [ -x "$NATAVIA" ] || { echo "Introuvables : $BENCH ou $NATAVIA." >&2; exit 1; }
CHROMIUM="$(command -v chromium || true)"
[ -n "$CHROMIUM" ] || { echo "Chromium absent : comparaison sautée." >&2; exit 0; }

python3 - "$BENCH" "$NATAVIA" "$CHROMIUM" <<'PY'
import html, json, os, statistics, subprocess, sys, tempfile, time

bench, natavia, chromium = sys.argv[1:4]
dossier = tempfile.mkdtemp(prefix="natavia-bench-pdf-")

# Même fabrique que bench/pdf/bench_pdf.cpp, ligne pour ligne.
sens = ["Entrée (Recette patiente)", "Sortie (Achat kits / Garde)"]
rubriques = ["Forfait accouchement", "Séjour chambre", "Consultation CPN / PF", "Achat kits stériles",
             "Indemnité garde sage-femme"]
statuts = ["Encaissée", "Acompte séjour", "Réglée", "Annulée"]
modes = ["Espèces", "Mobile Money", "Mutuelle / Bon"]
tiers = ["Nkounkou Estelle", "Okemba Grâce", "Pharmacie du Plateau", "Diallo Awa", "Ékomi Zoé", "Mabiala Sandrine"]
lignes = []
for i in range(1000):
    montant = 5000 + (i % 17) * 2500
    lignes.append([f"QUI-NVA-{1000 + i}", f"{1 + i % 28}/11/2026", sens[i % 2], rubriques[i % 5],
                   f"{montant // 1000} {montant % 1000:03d} FCFA", statuts[i % 4], tiers[i % 6], modes[i % 3]])
entetes = ["N° quittance", "Date opération", "Sens", "Prestation / Charge", "Montant opération", "Statut",
           "Patiente / Fournisseur", "Règlement"]
structure = {"nomOrganisme": "Maternité Espoir de Bacongo",
             "niveaux": ["Ministère de la Santé et de la Population", "Direction départementale de Brazzaville"],
             "mentionsDroite": "République du Congo\nDevise : FCFA (XAF)", "villeSignature": "Brazzaville",
             "signataireFonction": "La Directrice", "signataireTitre": "Dr", "signataireNom": "Mavoungou Alice"}
options = {"titre": "État — Facturation séjours, Kits & Caisse", "dateDocument": "01/12/2026", "structure": structure,
           "orientation": "landscape", "entetes": entetes,
           "alignements": ["center", "center", "left", "left", "right", "center", "left", "left"],
           "lignes": lignes, "ligneTotaux": ["TOTAL (1000)", "", "", "", "—", "", "", ""], "signable": True}
chemin_json = os.path.join(dossier, "registre.json")
with open(chemin_json, "w", encoding="utf-8") as f:
    json.dump(options, f, ensure_ascii=False)

# Page d'impression comparable : en-tête, titre, tableau à en-tête répété, signature.
e = html.escape
corps = "".join("<tr>" + "".join(f"<td>{e(c)}</td>" for c in l) + "</tr>" for l in lignes)
page = f"""<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>{e(options['titre'])}</title><style>
@page {{ size: A4 landscape; margin: 10mm; }} body {{ font-family: Inter, Arial, sans-serif; color: #111318;
-webkit-print-color-adjust: exact; print-color-adjust: exact; }}
.bande {{ height: 5px; background: linear-gradient(90deg, #1D3F91 74%, #E8A808 74%); margin-bottom: 10px; }}
.entete {{ display: grid; grid-template-columns: 1fr auto 1fr; gap: 14px; border-bottom: 2px solid #1D3F91; }}
.entete .nom {{ font-weight: 700; font-size: 15px; color: #1D3F91; }} .droite {{ text-align: right; font-size: 11.5px; color: #334155; }}
h1 {{ font-size: 16px; text-transform: uppercase; text-align: center; color: #1D3F91; }}
table {{ width: 100%; border-collapse: collapse; border: 1pt solid #64748B; font-size: 11px; }}
thead {{ display: table-header-group; }} tr {{ break-inside: avoid; }}
th {{ background: #1D3F91; color: #fff; border: 0.75pt solid #93A8D8; padding: 10px 12px; text-align: left; }}
td {{ border: 0.75pt solid #94A3B8; padding: 10px 12px; }} tbody tr:nth-child(even) {{ background: #F8FAFC; }}
tfoot td {{ background: #E4E7EC; font-weight: 700; }} .signature {{ width: 270px; margin-left: auto; text-align: center; break-inside: avoid; }}
</style></head><body><div class="bande"></div><div class="entete"><div class="nom">{e(structure['nomOrganisme'])}</div><div></div>
<div class="droite">République du Congo<br>Devise : FCFA (XAF)<br>Date : 01/12/2026</div></div><h1>{e(options['titre'])}</h1>
<table><thead><tr>{''.join(f'<th>{e(h)}</th>' for h in entetes)}</tr></thead><tbody>{corps}</tbody>
<tfoot><tr><td>TOTAL (1000)</td><td></td><td></td><td></td><td>—</td><td></td><td></td><td></td></tr></tfoot></table>
<div class="signature"><p>Fait à Brazzaville, le 01/12/2026</p><p><b>La Directrice</b></p><p style="margin:18px 0 32px">Signature et cachet</p>
<p><b>Dr Mavoungou Alice</b></p></div></body></html>"""
chemin_html = os.path.join(dossier, "registre.html")
with open(chemin_html, "w", encoding="utf-8") as f:
    f.write(page)

def mediane(commande, tours):
    temps = []
    for _ in range(tours):
        debut = time.perf_counter()
        subprocess.run(commande, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        temps.append((time.perf_counter() - debut) * 1000)
    return statistics.median(temps)

sortie = subprocess.run([bench, "--benchmark_filter=^BM_RegistreCaisse1000Paysage$", "--benchmark_repetitions=5",
                         "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
mesures = [b for b in json.loads(sortie)["benchmarks"] if b.get("run_type") == "iteration"]
dedans = statistics.median(b["real_time"] for b in mesures)

pdf_natif = os.path.join(dossier, "natif.pdf")
pdf_chromium = os.path.join(dossier, "chromium.pdf")
natif = mediane([natavia, "pdf", chemin_json, pdf_natif], 5)
profil = os.path.join(dossier, "profil")
chrome = mediane([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", f"--user-data-dir={profil}",
                  "--no-pdf-header-footer", f"--print-to-pdf={pdf_chromium}", "file://" + chemin_html], 3)
t_natif, t_chrome = os.path.getsize(pdf_natif), os.path.getsize(pdf_chromium)
print(f"Registre caisse 1 000 lignes paysage : écrivain natif {dedans:.1f} ms dans le processus, "
      f"natavia pdf {natif:.0f} ms (processus compris) ; Chromium --print-to-pdf {chrome:.0f} ms ; "
      f"rapport Chromium / natavia pdf {chrome / natif:.1f}× (Chromium / écrivain {chrome / dedans:.0f}×) ; "
      f"fichiers {t_natif / 1024:.0f} Kio contre {t_chrome / 1024:.0f} Kio ({t_chrome / t_natif:.1f}× plus petit)")
subprocess.run(["rm", "-rf", dossier])
PY

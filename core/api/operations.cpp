// Table des opérations du noyau (appel(operation, json) -> json).
// Un refus rend {ok:false, erreur, genre} : argument_invalide (argument absent, mal typé, valeur
// hors liste), introuvable (opération, module ou champ inconnu), interne (défaut du noyau).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | constantes_produit | —         | {nom, version, identifiantPaquet, abreviation, finalite, titrePage, dossierApp} |
// | operations         | —         | liste des noms d'opérations                            |
// | politique_securite | {pourPage: bool} | texte de la politique de sécurité du contenu     |
// | etat_wifi_par_defaut | —       | {actif, ip, port, url_base, sessions, revision}        |
// | wifi_constantes    | —         | {cleFile "orvane-wifi-offline-queue", cleJeton "orvane-wifi-secondary-token", periodeMs 4000} |
// | wifi_libelle_appareil | {userAgent} | "Téléphone / Tablette Android", "iPhone / iPad", "Ordinateur Windows", "Ordinateur Mac" ou "Navigateur collaborateur" |
// | wifi_controle_code | {code}    | {valide, message} ("Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.") |
// | wifi_controle_connexion | {identifiant, pin, selConnu, selVientDEtreLu, aMotDePasse, premierAcces, motDePasse, nouveauMdp, confirmationMdp, nouveauPin, confirmationPin} | {etape:"erreur", message} (contrôles de l'écran, dans l'ordre), {etape:"sel", identifiant} ou {etape:"connexion", identifiant} |
// | wifi_requete_mutation | {type upsert|delete, table, record|id, baseVersion?, opUuid, maintenant} | requête de POST /api/wifi/mutate (op_uuid de la fiche s'il y en a un, cree_le ISO) ; type inconnu : argument_invalide |
// | wifi_tables_affichees | {tables, file, identifiant} | tables de l'instantané, chaque opération en file de ce compte (ou sans auteur) appliquée dans l'ordre |
// | wifi_tables_recues | {tables, reponse} | tables tenues après une réponse de l'instantané : complètes, ou tenues + changements depuis la révision demandée |
// | wifi_file_avec_requete | {file, requete, compte} | file où la requête, avec son auteur {identifiant, nom_complet}, remplace celle du même op_uuid, sinon s'ajoute |
// | wifi_prochaine_requete | {file, identifiant, enConflit:[op_uuid]} | première requête de ce compte à envoyer (sans auteur), en sautant celles en conflit et les suivantes de leur fiche ; null s'il n'y en a pas |
// | wifi_file_sans_requete | {file, opUuid} | file sans cette requête |
// | wifi_fiche_locale  | {file, table, id, identifiant, defaut} | dernière fiche envoyée par ce compte pour cette fiche dans la file, sinon `defaut` |
// | wifi_file_tranchee | {file, table, id, compte, forcee (requête ou null)} | file sans les opérations de ce compte sur la fiche, `forcee` à la place de la première |
// | wifi_attente       | {file, identifiant} | {enAttente (opérations de ce compte), autres ("<n> modification(s) de <nom> restent en attente sur cet appareil : elles ne partiront qu'à sa prochaine connexion." ou "")} |
// | wifi_bandeau       | {enLigne, nomComplet, role, enAttente} | {fond, texte, attente ("<n> modification(s) en attente d'envoi" ou "")} |
// | wifi_reponse_mutation | {statut (0 : réseau), corps} | {ok, revoque?, conflit?, current?, horsLigne?, erreur?, genre? (refus : d'après le statut), record?, idempotent?} |
// | wifi_reponse_instantane | {statut, corps} | 304 : {ok, inchange} ; 401/403 : {ok:false, revoque, erreur} ; réseau : {ok:false, erreur} ; sinon le corps |
// | wifi_issue_changement | {reponse, requete} | {ok, horsLigne?, retenue? (reponse {retenue}: en file derrière un conflit de la fiche), revoque?, conflit? (conflit "wifi" à mettre en file), record?, message?, genre? (refus)} |
// | definitions_modules | —        | les cinq définitions de modules (champs, colonnes, triDefaut, indicateurs, documents, parametres, exemples) ; règles en descripteurs |
// | nouvelle_fiche     | {moduleId, maintenant:{ms, annee, mois, jour}} | valeurs initiales d'une nouvelle fiche (règles auto, date du jour, première option) |
// | calculer_fiche     | {moduleId, fiche} | la fiche avec chaque champ "calcule" recalculé |
// | indicateurs        | {moduleId, fiches, devise?} | [{libelle, estMontant, valeur, texte}] sur les fiches hors exemples s'il y en a, sinon toutes |
// | controler_date     | {texte}   | {valide:true, iso} ou {valide:false, message} (format, mois, année 1900–2100, calendrier) |
// | masquer_date       | {texte}   | texte masqué "JJ/MM/AAAA" pendant la frappe (date ISO en tête convertie) |
// | date_en_direct     | {texte, obligatoire} | {message|null} après une frappe                       |
// | date_en_quittant   | {texte, obligatoire} | {message|null} en quittant le champ                   |
// | iso_vers_date      | {texte}   | "JJ/MM/AAAA" d'un texte commençant par une date ISO, sinon inchangé |
// | date_du_jour       | {maintenant} | "JJ/MM/AAAA" de la date locale donnée                 |
// | calendrier         | {annee, mois, valeur, ouvrir?, decalageAnnees?} | {annee, mois, casesVides, jourMarque, dates, nomsMois, entetes, annees} |
// | nombre_saisi       | {texte, decimal} | nombre stocké, ou "" (espaces retirés, virgule)         |
// | texte_nombre       | {valeur, type, focus} | texte d'une zone de nombre ("25 000" sans le focus)  |
// | est_champ_montant  | {cle, type} | vrai pour un montant                                   |
// | formater_affichage | {moduleId, cle, valeur, devise?} | texte des listes, fiches et documents ("45 000 FCFA", "—") |
// | formulaire_module  | {moduleId, devise?} | {titreNouveau, titreModification, champs:[présentation, profil, ligne, pourcentage, colonneTelephone…], lignes} |
// | nouveau_formulaire | {moduleId, brouillon?, maintenant, devise?} | {valeurs, textes} : brouillon complété des valeurs initiales |
// | formulaire_modification | {moduleId, fiche, devise?} | {valeurs, textes, idEdition, versionBase}          |
// | saisir_champ       | {moduleId, valeurs, cle, texte, devise?} | {valeurs, texte, message, textes} après une frappe |
// | quitter_champ      | {moduleId, valeurs, cle, devise?} | {texte, message} en quittant un champ         |
// | valider_formulaire | {moduleId, valeurs, idEdition?} | {valide, erreurs:{cle: message}, fiche}         |
// | droit_action       | {action: creer|modifier|enregistrer|supprimer|importer_csv|consulter_journal|gerer_equipe|modifier_parametres, role} | {autorise, message} (refus de core/equipe/roles.cpp, les mêmes que l'hôte) |
// | preparer_liste     | {moduleId, formation?, fiches (objets ou table {cles, lignes})} | {liste} : numéro de la liste préparée, à garder par la page |
// | poser_dans_liste   | {liste, fiches? (objets ou table), retirer? (ids)} | null ; fiches posées (remplacent celles du même id) et ids retirés de la liste préparée |
// | vue_liste          | {liste, recherche, filtre, tri:{colonne, sens}, peutEcrire, compact, fenetre:{debut, nombre}, alignement?, devise?} | {nombreCharge, nombre, entete, indicateurs, filtres, vide, colonnes (rôle code|nom|valeur ; plusLong d'un code ou d'un statut en liste large), lignes ({rang, id, libelle, exemple, cellules}), totaux, marges?} ; liste inconnue : "Liste préparée inconnue ou libérée : rechargez la liste." |
// | ids_liste          | {liste, recherche, filtre, tri} | ids des fiches montrées, dans l'ordre de la liste |
// | liberer_liste      | {liste}   | null ; la liste n'est plus gardée                      |
// | ecran_module       | {moduleId, formation?} | {evenementRetour, clesPreferences:{alignement, orientation, brouillon}} |
// | disposition_liste  | {largeur, modeAlignement?} | {compacte, formulaireLarge}                      |
// | tri_suivant        | {tri:{colonne, sens}, colonne} | tri après un clic sur le titre de la colonne    |
// | fiche_detaillee    | {moduleId, fiche, devise?} | {titre, version, libelle, statut, lignes de paires} |
// | libelle_fiche      | {fiche, moduleId?} | texte qui nomme la fiche                               |
// | statut_court       | {texte}   | statut en un mot ("Grossesse", "Versé", "—")          |
// | couleur_statut     | {texte}   | vert, orange, rouge, gris ou neutre                    |
// | normaliser_recherche | {texte} | sans accents, minuscules, rogné                        |
// | exporter_csv       | {moduleId, fiches, date} | {nomFichier, typeMime, contenuBase64, nombre}      |
// | importer_csv       | {moduleId, texte, maintenant} | {fiches} neuves à enregistrer une à une       |
// | alignement_module  | {moduleId, stocke} | {reglages, nombre, texte, marges}                      |
// | modifier_alignement | {moduleId, stocke, modification:{portee: cellule|colonne|densite|reinitialiser, ligne?, cle?, h?, v?, pad?}} | idem, texte = carte à écrire |
// | memoriser_reglages | {moduleId, stocke, reglages} | idem, réglages normalisés                       |
// | alignement_par_defaut | {cle, type} | left, center ou right                               |
// | resoudre_alignement | {reglages, ligne, cle, type} | {h, v, pad}                                    |
// | marges_densite     | {densite} | {ecran, pdfHorizontal, pdfVertical}                    |
// | lire_orientations  | {stocke}  | {fiche, liste, vierge, contrat, derniere}              |
// | memoriser_orientation | {stocke, genre, orientation} | {orientations, texte, message (écran des paramètres)} |
// | reinitialiser_orientations | — | orientations recommandées                               |
// | libelle_orientation | {orientation, genre?} | {libelle, recommandee}                          |
// | bloc_orientations  | {preferences} | {cle, titre, texte, lignes:[{genre, libelle, orientation}], retablir, messageRetablies} |
// | formater_montant   | {valeur, devise?} | "45 000 FCFA" (devise par défaut "FCFA")             |
// | montant_en_lettres | {valeur, devise?} | "Quarante-cinq mille francs CFA"                     |
// | pays               | —         | [{nom, code, indicatif, devise, deviseAffichee, libelleChoix}] |
// | pays_du_code       | {code}    | la ligne du pays ; code inconnu : République du Congo  |
// | appliquer_pays     | {code, structure} | structure avec paysCode, devise et mentionsDroite du pays |
// | vue_journal        | {entrees} | {titre, apercu, imprimer, verifier, copie, dureeCopieMs, colonnes, documentsActifs, lignes:[{id, horodatage, utilisateur, action, cible, empreinte (10), hash, infobulle}]} |
// | document_journal   | {entrees, verification?, tete, structure, date, orientation?} | OptionsDocument du rapport (paysage sauf "portrait", AUD-NVA, tête du journal) |
// | textes_sauvegarde  | {mode: export|restauration} | textes du dialogue de sauvegarde, ses messages d'erreur et ses étapes de progression |
// | confirmation_restauration | {resume: {exporteLe, tables, lignes, fichesLocales, modifieesApres}, decalageMinutes?} | {titre, texte (date locale et nombres de la sauvegarde), avertissement? (fiches modifiées après elle), confirmer, annuler} |
// | vue_conflit        | {conflit, restants} | {annonce, titre, module, fiche, badge, reporter, texte, colonnes, lignes:[{cle, libelle, local, distant, differe}], prendreDistante, garderLocale} |
// | droits_du_role     | {role}    | {peutEcrire, peutSupprimer, peutGererEquipe, peutGererParametres, peutVoirAudit} |
// | libelle_role       | {role}    | "Propriétaire", "Gestionnaire", "Opérateur" ou "Lecteur" |
// | verifier_invitation | {invitation, code, maintenantMs} | {valide:true} ou {valide:false, raison} |
// | message_invitation | {invitation, nomWifi, inviteur, decalageMinutes} | message WhatsApp de l'invitation (heure d'expiration locale) |
// | lien_invitation    | {base, code} | "<base sans / final>/rejoindre-equipe?invite=<code>"  |
// | qr_code_svg        | {texte, taille?} | "data:image/svg+xml;charset=utf-8,…" (220 px par défaut) |
// | lignes_comptes     | {comptes} | [{id, identifiant, nom, role, premierAcces:{texte, couleur}, statut:{texte, couleur}, proprietaire, actions}] |
// | appareils_connectes | {sessions, decalageMinutes} | {titre, lignes:[{token, identifiant, appareil, collaborateur, role, derniereActivite}]} |
// | rapport_equipe     | {comptes, etatWifi, structure, date, orientation?} | OptionsDocument de l'état des accès d'équipe |
// | structure_par_defaut | —       | réglages de l'organisation par défaut                  |
// | fusionner_structure | {structure} | la structure stockée fusionnée sur les défauts (non objet : les défauts) |
// | catalogue_navigation | —       | les neuf entrées du catalogue des écrans (titreDefaut, barres, bouton Accueil…) |
// | cadre_navigation   | {ecran, moduleId?, disposition, secondaire?, role?, theme?, identifiant?, vueModule?, barreLateraleRepliee?} | {entete:{gauche, droite}, barreLaterale, barreContextuelle, barreInferieure, tiroirModules, tiroirPlus, titreRappelMaj} (boutons filtrés par les droits) |
// | ouvrir_module      | {courante, pile, moduleModifie?, moduleId} | {ignore, garde, courante, pile, rechargement} |
// | aller_ecran        | {courante, pile, moduleModifie?, cible, reinitialiser?, role?, secondaire?, moduleId?} | idem, plus limiteJournal pour "journal" ; un écran interdit au rôle : ignore |
// | plan_retour        | {messageAffiche?, documentCoquilleOuvert?, dialogueModificationsOuvert?, dialogueSauvegardeOuvert?, conflitsEnAttente?, tiroirOuvert?, courante, pile} | {etapes:[{action}|{evenement}], pile?, entree?, actualiserCompteurs?} |
// | disposition_ecran  | {largeur, hauteur, pointeurGrossier} | {disposition: telephone|tablette|bureau, telephone, classeTelephone} |
// | clavier_ouvert     | {largeur, hauteur, hauteurVisible, focus:{balise, type}} | {ouvert, classe} |
// | reglages_titre     | —         | [{taillePx, espacementEm}] à essayer tant que le titre déborde |
// | theme_lu           | {preferences, compteId?} | "clair" ou "sombre" |
// | ecritures_theme    | {theme, compteId?} | clé → valeur à écrire dans les préférences |
// | densite_formulaire | {preferences, compteId?, telephone} | {hauteurChampPx, espacementLibellePx, ecritures} |
// | choix_compte       | {comptes} | {candidats:[{identifiant, libelle}], liste, identifiantInitial} |
// | filtrer_pin        | {saisie}  | les six premiers chiffres de la saisie               |
// | ligne_etat_pin     | {verification, erreur, chiffres} | ligne d'état sous les six points       |
// | controler_deverrouillage | {comptes, identifiant, pin} | {ok, message} ou {ok:true, compte} (contrôles d'avant la dérivation) |
// | textes_session     | —         | {raisonManuelle, titreSansRaison}                    |
// | regles_veille      | {secondaire?} | {periodeMs, limiteMs, messageInactivite, messageArrierePlan} |
// | controler_veille   | {secondaire?, controle: minuterie|premier_plan, maintenant, reference} | {expire, raison?} |
// | installation_initiale | —      | {valeurs, cleBrouillon}                               |
// | lire_brouillon_installation | {texte} | valeurs du formulaire reprises du brouillon      |
// | brouillon_installation | {valeurs} | texte JSON du brouillon, sans le PIN               |
// | valider_installation | {identifiant, pin, paysCode, nomOrganisme, villeSignature, signataireNom, signataireFonction} | {ok:false, erreur} ou {ok:true, identifiant, structure} |
// | gabarit_page       | {orientation} | {orientation, largeurPt, hauteurPt, largeurUtilePt, margePt, margeBasPt, margeCssMm, maxColonnes, maxChampsVierge, taillePolicePt, boitesParLigne, lignesVierge, libelleFormat} ; inconnue : portrait |
// | definition_pdf     | {options: OptionsDocument} | {page:{largeur, hauteur, marges}, titre, contenu:[blocs texte|image|formes|colonnes|cadre|siImages|tableau avec avant, apres, insecable], pied:{modele "A4 Portrait · Page {n} sur {N}", …}} |
// | tableau_de_bord    | {structure, compte, compteurs, secondaire?, enLigne?} | {titre, nomComplet, puces, total, afficherExemples, indicateurs, accesRapide} |
// | options_module     | {moduleId, typeDocument: fiche|liste|vierge, fiches, titre?, orientation? (sinon celle mémorisée du genre, `orientations` : la préférence), structure, alignement? (préférence), maintenant} | OptionsDocument |
// | colonnes_document  | {moduleId, orientation} | clés des colonnes d'un registre (6 en portrait, 9 en paysage au plus) |
// | options_fiche_vierge | {moduleId, structure, orientation? ou orientations?, maintenant} | OptionsDocument de la fiche vierge papier |
// | rapport_synthese   | {tables: {moduleId: fiches}, secondaire?, structure, orientation?, maintenant} | OptionsDocument du rapport de synthèse |
// | page_impression    | {options} | page HTML autonome d'impression, textes échappés |
// | activite_mensuelle | {tables: {moduleId: fiches (objets ou table {cles, lignes})}, fin "AAAA-MM", nombreMois? (1–36, 12), jour?} | {mois, indicateurs:[{code, moduleId, rubrique, libelle, definition, estMontant, valeurs, enCours?, anDernier?}], comparaison} ; fiches d'exemple et de formation exclues |
// | cles_activite      | —         | {moduleId: clés lues par les indicateurs mensuels}     |
// | indicateurs_mensuels | —       | [{moduleId, rubrique, indicateurs:[{code, libelle, definition, estMontant}]}] |
// | mois_rapport       | {maintenant} | {mois:[{cle, libelle}] (24, le plus récent d'abord), courant, jour, defaut (mois écoulé)} |
// | graphiques_activite | {activite, devise?, cadre?:{largeur, hauteur, taillePolice}} | {periode, graphiques:[{code, titre, resume, geometrie, comparaison}], tableau:{legende, entetes, lignes}} |
// | rapport_mensuel    | {activite, structure, orientation?, maintenant} | OptionsDocument du dernier mois de l'activité (diagrammes, tableaux par registre) |
// | controler_district | {district} | {valide, erreurs:{orgUnit?, dataSet?, elements:{code:{dataElement?, categoryOptionCombo?}}}, district normalisé} |
// | export_district    | {activite, district} | {periode, nombreValeurs, nonTransmis:[{code, libelle, rubrique}], message, fichiers:[{nomFichier, typeMime, contenuBase64}] (JSON puis CSV)} ; correspondance incomplète ou invalide : argument_invalide |
// | apercu_document    | {options, page} | page d'aperçu à dessiner (en-tête, titre, paires, lignes de la page, totaux, somme, signature, pied) |
// | zoom_apercu        | {mode: width|page, facteur, largeurScene, hauteurScene, largeurFeuille, hauteurFeuille} | {facteur, libelle "100 %"} |
// | pas_zoom           | {facteur, sens: -1|0|1} | {facteur, libelle} (sens 0 : libellé du facteur) |
// | recapitulatif_whatsapp | {moduleId, fiche, structure} | texte du message WhatsApp d'une fiche |
// | adresse_whatsapp   | {message, numero?} | "https://wa.me/<chiffres>?text=<message encodé>" |
// | nom_fichier_pdf    | {producteur: module|vierge|synthese|rapport_mensuel|equipe|journal|sujet|corrige|guide, moduleId?, periode? (AAAAMM), orientation, ms?, partage?} | nom du fichier PDF |
// | section_affichage  | {preferences, compteId?, telephone} | {titre, hauteurChampPx, espacementLibellePx, bornes, libelleHauteur, libelleEcart, titreApercu, libelleExemple, exemple, retablir, misesAJour (bouton), titreRappelMaj} |
// | modifier_densite   | {compteId?, telephone, hauteurChampPx, espacementLibellePx} ou {…, retablir:true} | clé → texte à écrire (densité bornée du compte, ou préréglage) |
// | dimensions_visuel  | {largeur, hauteur, type} | {largeur, hauteur, type} de l'image stockée : 1 200 px au plus, PNG ou JPEG |
// | ecran_formation    | {apprenant, resultats (table formation), compteurs {moduleId: fiches d'entraînement}} | {titre, ligne, reussis, cartes:[{moduleId, nom, icone, ligne, badge, reussi, certificat|null}], diplome|null} |
// | quiz_module        | {moduleId} | {moduleId, titre, questions:[{id, legende, options}]} (sans la bonne réponse) |
// | questions_module   | {moduleId} | [{id, enonce, options, bonneIndex, explication}] |
// | corriger_evaluation | {moduleId, reponses:[indice…], apprenant, resultats, maintenant} | {complete, bonnes, note, fiche (à écrire dans formation), message} |
// | magasin_entrainement | —       | {nom "orvane_<identifiant du produit>", version (du schéma), tables (tables des modules puis "formation")} : magasin du navigateur d'un appareil secondaire |
// | fiche_entrainement | {fiche (avec id), stockee (ou null), opNeuf, maintenant (ms)} | fiche d'exercice à écrire (version + 1, dates, est_formation vrai) ; rejeu du même op_uuid : la fiche stockée ; fiche réelle : refus conflit |
// | document_evaluation | {moduleId, corrige, apprenant, resultats, structure, orientation?, maintenant} | OptionsDocument du sujet ou du corrigé |
// | options_titre      | {titre:{typeTitre, apprenant, moduleNom?, note?, dateReussite?, dateDelivrance?, reference?}, orientation?, maintenant} | OptionsDocument du certificat ou du diplôme (modeOfficielOrvane), nomFichier ; "Le titre doit être un objet (titre)." |
// | ecran_aide         | {secondaire?} | {titre, assistance, numero, onglets, priseEnMain:[{titre, texte:[{texte, gras}], bouton?}], modules:[{id, titre, ligne, etapes, bouton}]} |
// | document_guide     | {orientation?, structure, maintenant} | OptionsDocument du guide d'utilisation |
// | comparer_versions  | {a, b}    | 1, -1 ou 0 |
// | adresses_manifeste | {site}    | les deux adresses du manifeste |
// | lire_manifeste     | {status, body, error?, maintenantMs} | {manifeste (objet), ecritures : date de la dernière vérification} ou {manifeste:null, cause (certificat, réseau, taille, statut HTTP, corps illisible), ecritures:{}} |
// | controler_manifeste | {manifeste} | {valide:false, raison} ou {valide:true, texteSigne, empreinte} (signature à vérifier par l'hôte) |
// | bilan_verification | {manifeste|null, controle?:{valide, raison}, cause?} | {aControler:true} ou {ok, miseAJourDisponible, versionActuelle, derniereVersion?, manifeste?, message} |
// | preparation_installation | {manifeste} | {empreinte, nomFichier, url, version, libelleVersion ("v2.10.0"), etapes: textes de progression} |
// | rappel_mise_a_jour | {preferences, maintenantMs, decalageMinutes?} | {valeur: rappel dû, ecritures, dateDerniereVerification|null} |
// | nouvelle_version   | {preferences} | {valeur: version à saluer|null, ecritures} |
// | acquitter_nouvelle_version | — | écritures des préférences |
// | journal_nouveautes | {filtre?} | {garantie, filtres, filtre, versions:[{version, titre, ouvert, badge, resume, changements}]} |
// | a_propos           | —         | {nom, version, ligneVersion, finalite, editeur, slogan, support, whatsapp, site} |
//
// Arguments (core/api/arguments.h) : absent ou null, la valeur par défaut ; d'un autre type,
// "Argument « <nom> » : texte|booléen|nombre|entier|instant en millisecondes|objet|liste attendu.".
//
// Erreurs : "Le document doit être un objet (options)." ; "Orientation inconnue : « <o> »." ;
// "Identifiant de module attendu (moduleId)." ; "Module inconnu : « <id> »." ;
// "La fiche doit être un objet." ; "Les fiches doivent former une liste." ;
// "Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus." ;
// "Décalage horaire hors limites (minutes)." ; "Taille du code QR hors limites (21 à 4096 px)."
//
// Erreurs communes : "Opération inconnue du noyau : « <nom> »." ; une exception d'une
// bibliothèque donne "Argument invalide pour l'opération « <nom> »." (texte d'origine dans la cause).
#include "core/api/operations.h"

#include "core/activite/operations_activite.h"
#include "core/aide/operations_aide.h"
#include "core/alignement/operations_alignement.h"
#include "core/api/appel.h"
#include "core/api/arguments.h"
#include "core/audit/ecran_journal.h"
#include "core/csv/operations_csv.h"
#include "core/documents/operations_documents.h"
#include "core/documents/operations_producteurs.h"
#include "core/equipe/operations_equipe.h"
#include "core/format/operations_format.h"
#include "core/formation/operations_formation.h"
#include "core/formulaire/operations_formulaire.h"
#include "core/liste/operations_liste.h"
#include "core/mises_a_jour/operations_mises_a_jour.h"
#include "core/modules/operations_modules.h"
#include "core/navigation/operations_navigation.h"
#include "core/parametres/operations_parametres.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/produit/operations_produit.h"
#include "core/produit/politique.h"
#include "core/sauvegarde/charge.h"
#include "core/structure/operations_structure.h"
#include "core/synchronisation/conflit.h"
#include "core/wifi/etat_par_defaut.h"
#include "core/wifi/operations_wifi.h"

namespace natavia::noyau {

namespace {

nlohmann::json constantesProduit(const nlohmann::json&) {
  return {{"nom", produit::kNomAffiche},
          {"version", produit::kVersion},
          {"identifiantPaquet", produit::kIdentifiantPaquet},
          {"abreviation", produit::kAbreviation},
          {"finalite", produit::kFinalite},
          {"titrePage", produit::kTitrePage},
          {"dossierApp", produit::nomDossierApplication(produit::kNomAffiche)}};
}

nlohmann::json listeOperations(const nlohmann::json&) { return operationsConnues(); }

nlohmann::json politique(const nlohmann::json& arguments) {
  return produit::politiqueSecurite(arguments::booleen(arguments, "pourPage"));
}

}  // namespace

const std::vector<EntreeOperation>& tableOperations() {
  static const std::vector<EntreeOperation> table = {
      {"constantes_produit", constantesProduit},
      {"operations", listeOperations},
      {"definitions_modules", modules::opDefinitionsModules},
      {"nouvelle_fiche", modules::opNouvelleFiche},
      {"calculer_fiche", modules::opCalculerFiche},
      {"indicateurs", modules::opIndicateurs},
      {"controler_date", formulaire::opControlerDate},
      {"masquer_date", formulaire::opMasquerDate},
      {"date_en_direct", formulaire::opDateEnDirect},
      {"date_en_quittant", formulaire::opDateEnQuittant},
      {"iso_vers_date", formulaire::opIsoVersDate},
      {"date_du_jour", formulaire::opDateDuJour},
      {"calendrier", formulaire::opCalendrier},
      {"nombre_saisi", formulaire::opNombreSaisi},
      {"texte_nombre", formulaire::opTexteNombre},
      {"est_champ_montant", formulaire::opEstChampMontant},
      {"formater_affichage", formulaire::opFormaterAffichage},
      {"formulaire_module", formulaire::opFormulaireModule},
      {"nouveau_formulaire", formulaire::opNouveauFormulaire},
      {"formulaire_modification", formulaire::opFormulaireModification},
      {"saisir_champ", formulaire::opSaisirChamp},
      {"quitter_champ", formulaire::opQuitterChamp},
      {"valider_formulaire", formulaire::opValiderFormulaire},
      {"droit_action", formulaire::opDroitAction},
      {"preparer_liste", liste::opPreparerListe},
      {"poser_dans_liste", liste::opPoserDansListe},
      {"vue_liste", liste::opVueListe},
      {"ids_liste", liste::opIdsListe},
      {"liberer_liste", liste::opLibererListe},
      {"ecran_module", liste::opEcranModule},
      {"disposition_liste", liste::opDispositionListe},
      {"tri_suivant", liste::opTriSuivant},
      {"fiche_detaillee", liste::opFicheDetaillee},
      {"libelle_fiche", liste::opLibelleFiche},
      {"statut_court", liste::opStatutCourt},
      {"couleur_statut", liste::opCouleurStatut},
      {"normaliser_recherche", liste::opNormaliserRecherche},
      {"exporter_csv", csv::opExporterCsv},
      {"importer_csv", csv::opImporterCsv},
      {"alignement_module", alignement::opAlignementModule},
      {"modifier_alignement", alignement::opModifierAlignement},
      {"memoriser_reglages", alignement::opMemoriserReglages},
      {"alignement_par_defaut", alignement::opAlignementParDefaut},
      {"resoudre_alignement", alignement::opResoudreAlignement},
      {"marges_densite", alignement::opMargesDensite},
      {"lire_orientations", alignement::opLireOrientations},
      {"memoriser_orientation", alignement::opMemoriserOrientation},
      {"reinitialiser_orientations", alignement::opReinitialiserOrientations},
      {"libelle_orientation", alignement::opLibelleOrientation},
      {"bloc_orientations", alignement::opBlocOrientations},
      {"formater_montant", format::opFormaterMontant},
      {"montant_en_lettres", format::opMontantEnLettres},
      {"pays", format::opPays},
      {"pays_du_code", format::opPaysDuCode},
      {"appliquer_pays", format::opAppliquerPays},
      {"vue_journal", audit::opVueJournal},
      {"document_journal", audit::opDocumentJournal},
      {"textes_sauvegarde", sauvegarde::opTextesSauvegarde},
      {"confirmation_restauration", sauvegarde::opConfirmationRestauration},
      {"vue_conflit", synchronisation::opVueConflit},
      {"droits_du_role", equipe::opDroitsDuRole},
      {"libelle_role", equipe::opLibelleRole},
      {"verifier_invitation", equipe::opVerifierInvitation},
      {"message_invitation", equipe::opMessageInvitation},
      {"lien_invitation", equipe::opLienInvitation},
      {"qr_code_svg", equipe::opQrCodeSvg},
      {"lignes_comptes", equipe::opLignesComptes},
      {"appareils_connectes", equipe::opAppareilsConnectes},
      {"rapport_equipe", equipe::opRapportEquipe},
      {"structure_par_defaut", structure::opStructureParDefaut},
      {"fusionner_structure", structure::opFusionnerStructure},
      {"catalogue_navigation", navigation::opCatalogueNavigation},
      {"cadre_navigation", navigation::opCadreNavigation},
      {"ouvrir_module", navigation::opOuvrirModule},
      {"aller_ecran", navigation::opAllerEcran},
      {"plan_retour", navigation::opPlanRetour},
      {"disposition_ecran", navigation::opDispositionEcran},
      {"clavier_ouvert", navigation::opClavierOuvert},
      {"reglages_titre", navigation::opReglagesTitre},
      {"theme_lu", navigation::opThemeLu},
      {"ecritures_theme", navigation::opEcrituresTheme},
      {"densite_formulaire", navigation::opDensiteFormulaire},
      {"choix_compte", navigation::opChoixCompte},
      {"filtrer_pin", navigation::opFiltrerPin},
      {"ligne_etat_pin", navigation::opLigneEtatPin},
      {"controler_deverrouillage", navigation::opControlerDeverrouillage},
      {"textes_session", navigation::opTextesSession},
      {"regles_veille", navigation::opReglesVeille},
      {"controler_veille", navigation::opControlerVeille},
      {"installation_initiale", navigation::opInstallationInitiale},
      {"lire_brouillon_installation", navigation::opLireBrouillonInstallation},
      {"brouillon_installation", navigation::opBrouillonInstallation},
      {"valider_installation", navigation::opValiderInstallation},
      {"tableau_de_bord", navigation::opTableauDeBord},
      {"gabarit_page", documents::opGabaritPage},
      {"definition_pdf", documents::opDefinitionPdf},
      {"options_module", documents::opOptionsModule},
      {"colonnes_document", documents::opColonnesDocument},
      {"options_fiche_vierge", documents::opOptionsFicheVierge},
      {"rapport_synthese", documents::opRapportSynthese},
      {"page_impression", documents::opPageImpression},
      {"activite_mensuelle", activite::opActiviteMensuelle},
      {"cles_activite", activite::opClesActivite},
      {"indicateurs_mensuels", activite::opIndicateursMensuels},
      {"mois_rapport", activite::opMoisRapport},
      {"graphiques_activite", activite::opGraphiquesActivite},
      {"rapport_mensuel", activite::opRapportMensuel},
      {"controler_district", activite::opControlerDistrict},
      {"export_district", activite::opExportDistrict},
      {"apercu_document", documents::opApercuDocument},
      {"zoom_apercu", documents::opZoomApercu},
      {"pas_zoom", documents::opPasZoom},
      {"recapitulatif_whatsapp", documents::opRecapitulatifWhatsApp},
      {"adresse_whatsapp", documents::opAdresseWhatsApp},
      {"nom_fichier_pdf", documents::opNomFichierPdf},
      {"section_affichage", parametres::opSectionAffichage},
      {"modifier_densite", parametres::opModifierDensite},
      {"dimensions_visuel", parametres::opDimensionsVisuel},
      {"ecran_formation", formation::opEcranFormation},
      {"quiz_module", formation::opQuizModule},
      {"questions_module", formation::opQuestionsModule},
      {"corriger_evaluation", formation::opCorrigerEvaluation},
      {"magasin_entrainement", formation::opMagasinEntrainement},
      {"fiche_entrainement", formation::opFicheEntrainement},
      {"document_evaluation", formation::opDocumentEvaluation},
      {"options_titre", formation::opOptionsTitre},
      {"ecran_aide", aide::opEcranAide},
      {"document_guide", aide::opDocumentGuide},
      {"comparer_versions", maj::opComparerVersions},
      {"adresses_manifeste", maj::opAdressesManifeste},
      {"lire_manifeste", maj::opLireManifeste},
      {"controler_manifeste", maj::opControlerManifeste},
      {"bilan_verification", maj::opBilanVerification},
      {"preparation_installation", maj::opPreparationInstallation},
      {"rappel_mise_a_jour", maj::opRappelMiseAJour},
      {"nouvelle_version", maj::opNouvelleVersion},
      {"acquitter_nouvelle_version", maj::opAcquitterNouvelleVersion},
      {"journal_nouveautes", maj::opJournalNouveautes},
      {"a_propos", produit::opAPropos},
      {"politique_securite", politique},
      {"etat_wifi_par_defaut", [](const nlohmann::json&) { return wifi::etatWifiParDefaut(); }},
      {"wifi_constantes", wifi::opConstantesWifi},
      {"wifi_libelle_appareil", wifi::opLibelleAppareil},
      {"wifi_controle_code", wifi::opControleCode},
      {"wifi_controle_connexion", wifi::opControleConnexion},
      {"wifi_requete_mutation", wifi::opRequeteMutation},
      {"wifi_tables_affichees", wifi::opTablesAffichees},
      {"wifi_tables_recues", wifi::opTablesRecues},
      {"wifi_file_avec_requete", wifi::opFileAvecRequete},
      {"wifi_prochaine_requete", wifi::opProchaineRequete},
      {"wifi_file_sans_requete", wifi::opFileSansRequete},
      {"wifi_fiche_locale", wifi::opFicheLocale},
      {"wifi_file_tranchee", wifi::opFileTranchee},
      {"wifi_attente", wifi::opAttenteFile},
      {"wifi_bandeau", wifi::opBandeau},
      {"wifi_reponse_mutation", wifi::opReponseMutation},
      {"wifi_reponse_instantane", wifi::opReponseInstantane},
      {"wifi_issue_changement", wifi::opIssueChangement},
  };
  return table;
}

}  // namespace natavia::noyau

"""Appareil secondaire simulé avec http.client, en boucle locale seulement.

Usage :
  client_wifi.py parcours <port> <code> <identifiant> <pin> <mot de passe>
    Rejoint avec le code, tente la connexion sans les nouvelles valeurs (400 attendu), se
    connecte avec un nouveau PIN et un nouveau mot de passe, lit l'instantané avec et sans
    jeton, puis vérifie le 304.
  client_wifi.py instantane <port> <jeton>
    Lit l'instantané avec ce jeton.
  client_wifi.py muettes <port> <nombre>
    Ouvre <nombre> connexions qui n'envoient rien depuis 127.0.0.2 (un autre appareil),
    puis demande /api/wifi/info depuis 127.0.0.1.
Affiche un objet JSON des statuts et textes observés.
"""
import hashlib
import http.client
import json
import os
import socket
import sys


def deriver(secret, sel_hex):
    return hashlib.pbkdf2_hmac("sha256", secret.encode(), bytes.fromhex(sel_hex), 600000, 32).hex()


def appeler(port, methode, chemin, corps=None, entetes=None):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    donnees = None if corps is None else json.dumps(corps).encode()
    connexion.request(methode, chemin, body=donnees, headers={"Content-Type": "application/json", **(entetes or {})})
    reponse = connexion.getresponse()
    texte = reponse.read()
    connexion.close()
    return reponse.status, dict(reponse.getheaders()), (json.loads(texte) if texte else None)


def parcours(port, code, identifiant, pin, mot_de_passe):
    vu = {}
    statut, _, info = appeler(port, "GET", "/api/wifi/info")
    vu["info"] = [statut, info]
    statut, _, jonction = appeler(port, "POST", "/api/wifi/rejoindre", {"code": code, "device_label": "Python"})
    vu["rejoindre"] = [statut, jonction]
    sel = jonction["sel_hex"]
    demande = {
        "identifiant": identifiant,
        "pin_hash_hex": deriver(pin, sel),
        "mot_de_passe_hash_hex": deriver(mot_de_passe, sel),
        "code_invite": code,
        "device_label": "Python http.client",
    }
    vu["login_sans_nouveau"] = list(appeler(port, "POST", "/api/wifi/login", demande))[0::2]
    nouveau_sel = os.urandom(16).hex()
    demande.update(nouveau_sel_hex=nouveau_sel, nouveau_pin_hash_hex=deriver("654321", nouveau_sel),
                   nouveau_mdp_hash_hex=deriver("nouveau-secret", nouveau_sel))
    statut, _, connecte = appeler(port, "POST", "/api/wifi/login", demande)
    vu["login"] = [statut, {"token_longueur": len(connecte.get("token", "")), "compte": connecte.get("compte")}]
    jeton = connecte["token"]
    statut, entetes, instantane = appeler(port, "GET", "/api/wifi/snapshot", entetes={"Authorization": "Bearer " + jeton})
    vu["snapshot"] = [statut, {"revision": instantane["revision"], "tables": sorted(instantane["tables"]),
                               "etag": entetes.get("ETag")}]
    vu["snapshot_sans_jeton"] = list(appeler(port, "GET", "/api/wifi/snapshot"))[0::2]
    statut, _, corps = appeler(port, "GET", "/api/wifi/snapshot",
                               entetes={"Authorization": "Bearer " + jeton, "If-None-Match": entetes.get("ETag", "")})
    vu["snapshot_304"] = [statut, corps]
    vu["token"] = jeton
    return vu


def instantane(port, jeton):
    statut, _, corps = appeler(port, "GET", "/api/wifi/snapshot", entetes={"Authorization": "Bearer " + jeton})
    identifiant = corps.get("compte", {}).get("identifiant") if statut == 200 else None
    return {"statut": statut, "erreur": corps.get("erreur"), "identifiant": identifiant}


def muettes(port, nombre):
    ouvertes = [socket.create_connection(("127.0.0.1", port), timeout=20, source_address=("127.0.0.2", 0))
                for _ in range(nombre)]
    try:
        statut, _, info = appeler(port, "GET", "/api/wifi/info")
    finally:
        for s in ouvertes:
            s.close()
    return {"statut": statut, "mode_principal": info.get("mode_principal")}


def main():
    commande, port, *reste = sys.argv[1:]
    port = int(port)
    if commande == "parcours":
        vu = parcours(port, *reste)
    elif commande == "instantane":
        vu = instantane(port, reste[0])
    else:
        vu = muettes(port, int(reste[0]))
    print(json.dumps(vu, ensure_ascii=False))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Déchiffre une sauvegarde Natavia avec une bibliothèque indépendante de l'application.

Usage : dechiffrer_sauvegarde.py <fichier.orvane.json>  (phrase secrète sur l'entrée standard)
Écrit la charge JSON déchiffrée sur la sortie standard ; sort en 1 si l'étiquette ne correspond pas.
"""
import json
import sys

from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

with open(sys.argv[1], encoding="utf-8") as f:
    enveloppe = json.load(f)
phrase = sys.stdin.read()
cle = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=bytes(enveloppe["sel"]),
                 iterations=enveloppe.get("iterations") or 600000).derive(phrase.encode("utf-8"))
try:
    clair = AESGCM(cle).decrypt(bytes(enveloppe["iv"]), bytes(enveloppe["donnees"]), None)
except InvalidTag:
    sys.exit(1)
sys.stdout.write(clair.decode("utf-8"))

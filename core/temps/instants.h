// Instants échangés et stockés : millisecondes depuis l'époque Unix et leur forme
// ISO 8601 en UTC avec millisecondes ("2026-11-30T08:15:02.123Z").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace natavia::temps {

std::string isoDepuisMs(std::int64_t ms);

// Accepte la forme écrite par isoDepuisMs (millisecondes et "Z" facultatifs) ; vide sinon.
std::optional<std::int64_t> msDepuisIso(std::string_view iso);

// "HH:MM" ou "HH:MM:SS" de l'heure locale, le décalage local (minutes à ajouter à
// l'UTC) étant donné par l'appelant.
std::string heureMinutesLocales(std::int64_t ms, int decalageMinutes);
// "JJ/MM/AAAA" du jour local, même décalage.
std::string dateLocale(std::int64_t ms, int decalageMinutes);
std::string heureMinutesSecondesLocales(std::int64_t ms, int decalageMinutes);

}  // namespace natavia::temps

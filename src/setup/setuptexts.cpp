/*
 * Holds the two fixed text tables, English and German, and returns one by language. SourceLine
 * builds the source line for the first step. Both tables fill SetupTexts by position, so every
 * string must stay at the place of its field.
 */
#include "setup/setuptexts.h"

namespace qvl {
namespace {

// Adding a field to SetupTexts means adding a string at the same place in both tables. Otherwise
// the later texts shift onto the wrong fields.
constexpr SetupTexts kEnglish{
    "Cancel",
    "< Back",
    "Next >",
    "Finish",
    "Browse",
    " Step 1: Select destination directory ",
    " Step 2: Select components ",
    " Step 3: Copying files ",
    " Step 4: Integration ",
    "Destination:",
    "Source: ",
    "Create shortcut to QVL98 on my desktop",
    "Create shortcut to QVL98 in the start menu",
    "Create QVL98 program group",
    " Current file: ",
    " Total progress: ",
    "Name",
    "Size",
    "Required space:",
    "Free disk space:",
    "Complete",
    "Minimum",
    "Select destination folder:",
    " doesn't exist. Do you want to create it?",
    "Error creating ",
    "Not enough free diskspace on ",
    "Are you sure that you want to cancel?",
    "Copying ",
    "Failed to open ",
    "Failed to write ",
    "Frequently Asked Questions (FAQ)",
    "Uninstall ",
    "",
    "Yes",
    "No",
    "Abort",
};

// The uninstall entry's name is built from a prefix in English and a suffix here: "Uninstall " +
// name versus name + " deinstallieren".
constexpr SetupTexts kGerman{
    "Abbrechen",
    "< Zurück",
    "Weiter >",
    "Fertig",
    "Suchen",
    " Schritt 1: Zielverzeichnis wählen ",
    " Schritt 2: Auswahl der Komponenten",
    " Schritt 3: Dateien kopieren ",
    " Schritt 4: Integration ",
    "Zielverzeichnis:",
    "Quellverzeichnis: ",
    "Verknüpfung zum QVL98 auf dem Desktop erzeugen",
    "Verknüpfung zum QVL98 im Startmenü erzeugen",
    "QVL98 Programmgruppe erzeugen",
    " Aktuelle Datei: ",
    " Gesamtfortschirtt: ",
    "Name",
    "Größe",
    "Benötigter Speicherplatz:",
    "Freier Speicherplatz:",
    "Vollständig",
    "Minimal",
    "Zielverzeichnis wählen:",
    " existiert nicht. Wollen Sie es anlegen?",
    "Fehler beim Erstellen von ",
    "Nicht genügend freier Speicher auf ",
    "Installation wirklich abbrechen?",
    "Kopiere ",
    "Fehler beim Öffnen von ",
    "Fehler beim Schreiben von ",
    "Häufig gestellte Fragen (FAQ)",
    "",
    " deinstallieren",
    "Ja",
    "Nein",
    "Abbrechen",
};

}  // namespace

// Returns a reference to a static table, so the texts stay valid for the whole run. Any value
// other than Deutsch gives English.
const SetupTexts& TextsFor(SetupLanguage language) {
    return language == SetupLanguage::Deutsch ? kGerman : kEnglish;
}

std::string SourceLine(const SetupTexts& texts, const std::string& sourceFolder) {
    // A source folder containing "cdstart" anywhere gets one fixed line, whatever the language.
    if (sourceFolder.find("cdstart") != std::string::npos) {
        return "Quelle: QVL98-CD";
    }
    return texts.sourcePrefix + sourceFolder;
}

}  // namespace qvl

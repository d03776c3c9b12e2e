// Every line the progress keeper and the pause menu show the player, in one table: a second
// language is a second table of the same rows.
#pragma once

#include <string_view>

#include "game/language.h"

struct PlayerTexts {
  // The pause menu's entries, top to bottom.
  std::string_view sContinue;
  std::string_view sRestart;
  std::string_view sSoundOn;
  std::string_view sSoundOff;
  std::string_view sFullScreen;
  std::string_view sKeys;
  std::string_view sQuit;
  std::string_view sTitle;
  // The question before the game starts again (its answers are the Oui and Non pictures).
  std::string_view sAskRestart;
  // The key guide: its title and the line that closes it.
  std::string_view sKeysTitle;
  std::string_view sKeysClose;
  // The guide's lines: what each control does (the keys come from the key table).
  std::string_view sWalkLeft;
  std::string_view sWalkRight;
  std::string_view sJump;
  std::string_view sUse;
  std::string_view sDoor;
  std::string_view sHints;
  std::string_view sBack;
  std::string_view sMute;
  std::string_view sPause;
  std::string_view sStartAgain;
  std::string_view sScreenshot;
  std::string_view sPointer;
  std::string_view sMouse;  // the mouse's buttons, as the guide names them
  std::string_view sMenuUp;
  std::string_view sMenuDown;
  std::string_view sMenuChoose;
  std::string_view sFullScreenKeys;  // the window's own keys, which no table holds
  // The notices: a start that continues, and what went wrong with the save or the settings.
  std::string_view sContinued;
  std::string_view sContinuedPage;  // the same in the page, whose address takes ?new
  std::string_view sBadSave;       // followed by the path it was set aside as
  std::string_view sCannotSave;    // followed by why
  std::string_view sSavingAgain;   // a write that failed has worked again
  std::string_view sOtherGame;     // another game keeps the files; followed by where
  std::string_view sBadSettings;   // followed by the path it was set aside as
  std::string_view sBadSettingsLeft;  // followed by why they could not be set aside
  std::string_view sQuitPage;      // Quitter in the page, which cannot close its tab
  // The entries after Quitter: the language (named in both, so that either reader finds it),
  // the run timer and its ghost, and the line that says when those two take effect.
  std::string_view sLanguage;
  std::string_view sTimerOn;
  std::string_view sTimerOff;
  std::string_view sGhostOn;
  std::string_view sGhostOff;
  std::string_view sNextStart;
  // Between a control and its keys in the guide: French spaces its colon, English does not.
  std::string_view sGuideColon;
};

inline constexpr PlayerTexts kFrenchTexts = {
    "Continuer",
    "Recommencer",
    "Son : oui",
    "Son : non",
    "Plein ecran",
    "Touches",
    "Quitter",
    "Pause",
    "Tout recommencer ?",
    "Touches",
    "Echap, P ou Entree : retour",
    "gauche",
    "droite",
    "sauter",
    "prendre, lire",
    "porte",
    "indices",
    "fermer",
    "son",
    "pause",
    "recommencer",
    "capture",
    "pointeur, clic",
    "souris",
    "menu, monter",
    "menu, descendre",
    "menu, choisir",
    "plein ecran : F11, Alt+ENTER",
    "Partie reprise. Pour recommencer : menu (P) ou --new",
    "Partie reprise. Pour recommencer : menu (P) ou ?new",
    "Sauvegarde illisible, mise de cote : ",
    "Sauvegarde impossible, le jeu continue sans : ",
    "Sauvegarde de nouveau possible : la partie est gardee.",
    "Une autre partie garde deja les fichiers, celle-ci joue sans sauvegarder : ",
    "Reglages illisibles, mis de cote : ",
    "Reglages illisibles, laisses tels quels et non reecrits : ",
    "Pour quitter, fermez l'onglet : la partie est gardee.",
    "Langue / Language",
    "Chrono : oui",
    "Chrono : non",
    "Fantome : oui",
    "Fantome : non",
    "Chrono et fantome : au prochain lancement",
    " : ",
};

inline constexpr PlayerTexts kEnglishTexts = {
    "Continue",
    "Restart",
    "Sound: on",
    "Sound: off",
    "Full screen",
    "Keys",
    "Quit",
    "Pause",
    "Start all over?",
    "Keys",
    "Esc, P or Enter: back",
    "left",
    "right",
    "jump",
    "take, read",
    "door",
    "hints",
    "close",
    "sound",
    "pause",
    "start again",
    "screenshot",
    "pointer, click",
    "mouse",
    "menu, up",
    "menu, down",
    "menu, choose",
    "full screen: F11, Alt+ENTER",
    "Game continued. To start afresh: menu (P) or --new",
    "Game continued. To start afresh: menu (P) or ?new",
    "Save unreadable, set aside: ",
    "Cannot save, the game goes on without: ",
    "Saving works again: the game is kept.",
    "Another game keeps the files already, this one plays without saving: ",
    "Settings unreadable, set aside: ",
    "Settings unreadable, left as they are and not written: ",
    "To quit, close the tab: the game is kept.",
    "Langue / Language",
    "Timer: on",
    "Timer: off",
    "Ghost: on",
    "Ghost: off",
    "Timer and ghost: from the next start",
    ": ",
};

// The table of a language; the one place it is chosen, as overlays::TextsOf for the other texts.
constexpr const PlayerTexts& PlayerTextsOf(Language language) {
  return language == Language::kEnglish ? kEnglishTexts : kFrenchTexts;
}

#pragma once

// Puts Qt's own texts (file dialogs, standard buttons, context menus of boxes) in Spanish, from
// the translations installed with Qt. Without them Qt's texts stay in English.
void installQtTranslations();

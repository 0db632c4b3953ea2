#include "lobby/keydialog.h"

#include <QKeyEvent>

#include "config/qtkeys.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "core/vkeys.h"

namespace kf {

void storeKey(TKeyMode mode, int vk) {
    const bool jump = mode == TKeyMode::Jump;
    writeSetting(jump ? settingName::jumpKey : settingName::tackleKey, QString::number(vk));
    (jump ? settings.jumpKey : settings.tackleKey) = vk;
}

QString keyButtonText(TKeyMode mode, int vk) {
    // The key's name rather than the character of its code: the two agree for
    // letters and digits, and Shift (16) or F1 (112, "p") stay readable.
    const char* prefix = mode == TKeyMode::Jump ? "Set jump key (" : "Set tackle key (";
    return QLatin1String(prefix) + QString::fromStdString(vkName(vk)) + QLatin1Char(')');
}

TKeyDialog::TKeyDialog(TKeyMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("keyDialog"));
    setWindowTitle(QStringLiteral("Click some key"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(260, 80);
    setFocusPolicy(Qt::StrongFocus);
}

bool TKeyDialog::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Keys bound to shortcuts elsewhere still reach the dialog.
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (key_ == 0) {
            const int vk = virtualKeyFromQt(k->key(), k->modifiers().testFlag(Qt::KeypadModifier), k->nativeScanCode());
            // A key the game has no code for is no key it could read: keep waiting.
            if (vk != vkNone) take(vk);
        }
        return true;
    }
    if (e->type() == QEvent::KeyRelease) return true;
    return QDialog::event(e);
}

void TKeyDialog::take(int vk) {
    key_ = vk;
    storeKey(mode_, vk);
    accept();
}

}  // namespace kf

#pragma once

// Header only: what a user reads in a window, and the texts no user should
// read there (class, component and field names, a library's English).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

namespace kalmora::test {

// The texts a user reads in a window, with where each stands.
inline QList<QPair<QString, QString>> textsOf(QWidget *aTop)
{
    QList<QPair<QString, QString>> texts{{QStringLiteral("başlık"), aTop->windowTitle()}};
    for (QWidget *w : aTop->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            texts.append({QStringLiteral("etiket"), l->text()});
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts.append({QStringLiteral("düğme"), b->text()});
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            texts.append({QStringLiteral("grup"), g->title()});
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                texts.append({QStringLiteral("sayfa"), t->tabText(i)});
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            auto *header = w->findChild<QHeaderView *>();
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!header || !header->isSectionHidden(c))
                    texts.append({QStringLiteral("sütun"), v->model()->headerData(c, Qt::Horizontal).toString()});
        }
    }
    for (QAction *a : aTop->findChildren<QAction *>())
        if (a->isVisible() && !a->isSeparator())
            texts.append({QStringLiteral("komut"), a->text()});
    return texts;
}

inline QStringList wrongTexts(QWidget *aTop)
{
    // Class and component names of the program, English words of a library's own texts.
    static const QRegularExpression internal(QStringLiteral(
        R"(\bTF[A-Z]\w+|\b(mi|btn|si|edt|lcb|cbx|chk|ced|sed|pnl|tvw|grd)[A-Z]\w+)"));
    static const QRegularExpression english(QStringLiteral(
        R"(\b(Close|Cancel|Open|Save|Yes|Apply|Help|Error|Warning|Select|Delete|Search|Property|Exception|Abort|Retry|Ignore|Discard|Reset|Look in|Directory|File name|Files of type|Back|Forward)\b)"));
    // A column captioned by its field: one word in camel case or with an underscore.
    static const QRegularExpression fieldName(QStringLiteral(R"(^(\w*[a-zçğıöşü][A-ZÇĞİÖŞÜ]\w*|\w+_\w+)$)"));
    QStringList problems;
    for (const auto &[where, text] : textsOf(aTop)) {
        if (internal.match(text).hasMatch())
            problems << QStringLiteral("iç ad (%1): %2").arg(where, text);
        if (english.match(text).hasMatch())
            problems << QStringLiteral("İngilizce (%1): %2").arg(where, text);
        if (where == QLatin1String("sütun") && fieldName.match(text).hasMatch())
            problems << QStringLiteral("alan adı başlık: %1").arg(text);
        if (text.contains(QStringLiteral("bu sürümde henüz yok")))
            problems << QStringLiteral("olmayan pencere: %1").arg(text);
    }
    return problems;
}

} // namespace kalmora::test

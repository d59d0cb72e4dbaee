#pragma once

// Answers the modal messages of a window under test, as the user would.

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace kalmora::test {

// Answers every modal message while it lives: the queued buttons in order,
// then "OK", "No" or "Cancel"; notes "title|text" of each.
class TDialogs {
public:
    TDialogs()
    {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == FLast)
                return;
            FLast = dialog;
            QString text;
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                text = box->text();
            else if (auto *message = dialog->findChild<QLabel *>(QStringLiteral("Message")))
                text = message->text();
            Seen << dialog->windowTitle() + u'|' + text;
            QStringList buttons{QStringLiteral("OK"), QStringLiteral("No"), QStringLiteral("Cancel")};
            if (!Answers.empty()) {
                buttons.prepend(Answers.front());
                Answers.pop_front();
            }
            static const QHash<QString, QStringList> turkce{{QStringLiteral("OK"), {QStringLiteral("Tamam")}},
                                                            {QStringLiteral("Yes"), {QStringLiteral("Evet")}},
                                                            {QStringLiteral("No"), {QStringLiteral("Hayır")}},
                                                            {QStringLiteral("Cancel"), {QStringLiteral("İptal"), QStringLiteral("Vazgeç")}}};
            const QList<QPushButton *> all = dialog->findChildren<QPushButton *>();
            for (const QString &name : buttons)
                for (QPushButton *button : all) {
                    const QString caption = button->text().remove(u'&');
                    if (button->objectName() == name || caption == name || turkce.value(name).contains(caption)) {
                        button->click();
                        return;
                    }
                }
        });
        FPoll.start(5);
    }
    std::deque<QString> Answers;
    QStringList Seen;

private:
    QTimer FPoll;
    QPointer<QWidget> FLast;
};

} // namespace kalmora::test

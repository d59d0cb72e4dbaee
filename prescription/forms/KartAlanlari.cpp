#include "prescription/forms/KartAlanlari.h"

#include "ui/Norvik_Edits.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace KartAlanlari {

QFormLayout *Sayfa(TFRepoKart *aKart, const QString &aCaption, bool aIlkSayfa)
{
    QWidget *page = aIlkSayfa ? aKart->tsGenel() : new QWidget;
    if (aIlkSayfa) {
        aKart->PageControl()->setTabText(aKart->PageControl()->indexOf(page), aCaption);
    } else {
        page->setObjectName(QStringLiteral("ts") + QString(aCaption).remove(QLatin1Char(' ')));
        aKart->PageControl()->addTab(page, aCaption);
    }
    return new QFormLayout(page);
}

void Goster(QFormLayout *aLayout, QWidget *aControl, bool aVisible)
{
    aControl->setVisible(aVisible);
    if (QWidget *label = aLayout->labelForField(aControl))
        label->setVisible(aVisible);
}

namespace {

// Catches Enter before the window's navigation moves on.
class TKodFiltresi : public QObject {
public:
    TKodFiltresi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle)
        : QObject(aKodu), FKodu(aKodu), FYeniMi(std::move(aYeniMi)), FYukle(std::move(aYukle))
    {
    }

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(aEvent)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !FKodu->text().trimmed().isEmpty() && FYeniMi())
                FYukle(FKodu->text().trimmed());
        }
        return QObject::eventFilter(aObject, aEvent);
    }

private:
    QLineEdit *FKodu;
    std::function<bool()> FYeniMi;
    std::function<void(const QString &)> FYukle;
};

} // namespace

void KodAramasi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle)
{
    aKodu->installEventFilter(new TKodFiltresi(aKodu, std::move(aYeniMi), std::move(aYukle)));
}

} // namespace KartAlanlari

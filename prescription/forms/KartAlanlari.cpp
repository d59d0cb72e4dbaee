#include "prescription/forms/KartAlanlari.h"

#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGroupBox.h"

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

QWidget *EFaturaGrubu(QFormLayout *aLayout)
{
    auto *grup = new TNorvik_cxGroupBox(aLayout->parentWidget());
    grup->setObjectName(QStringLiteral("gbxEFatura"));
    grup->setTitle(QStringLiteral("e-Fatura Bilgiler"));
    auto *l = new QFormLayout(grup);
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkEFaturaKullanicisi"), QStringLiteral("e-Fatura Kullanıcısı"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dtEFaturaTarih"), QStringLiteral("e-Fatura Giriş Tarihi"));
    Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxVarsayilanSenaryo"), QStringLiteral("Senaryo"))
        ->addItems(EnumCaptions<TEFaturaSenaryo>());
    aLayout->addRow(grup);
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    grup->setVisible(p && p->EFaturaKullanimTipi != TEFaturaKullanimTipi(0));
    return grup;
}

void VarsayilanSenaryo(QWidget *aKart)
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    if (auto *senaryo = aKart->findChild<QComboBox *>(QStringLiteral("cbxVarsayilanSenaryo")); senaryo && p)
        senaryo->setCurrentText(EnumCaption(p->EFaturaSenaryo));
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

/*
 * Helpers that build a card window's pages and open other windows. Pages get a form layout, rows
 * are filled through Ekle, and Goster hides a row as a whole.
 */
#include "ui/KartSayfasi.h"

#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxEntityComboBox.h"

namespace KartSayfasi {

QFormLayout *Sayfa(TFRepoKart *aKart, const QString &aCaption, bool aIlkSayfa)
{
    QWidget *page = aIlkSayfa ? aKart->tsGenel() : new QWidget;
    if (aIlkSayfa) {
        aKart->PageControl()->setTabText(aKart->PageControl()->indexOf(page), aCaption);
    } else {
        // The object name is the caption without spaces: "Ek Bilgi" gives "tsEkBilgi".
        page->setObjectName(QStringLiteral("ts") + QString(aCaption).remove(QLatin1Char(' ')));
        aKart->PageControl()->addTab(page, aCaption);
    }
    return new QFormLayout(page);
}

void Goster(QFormLayout *aLayout, QWidget *aControl, bool aVisible)
{
    aControl->setVisible(aVisible);
    // A row added without a label gives null here.
    if (QWidget *label = aLayout->labelForField(aControl))
        label->setVisible(aVisible);
}

QList<TNorvik_cxEntityComboBox *> OzelGruplar(QFormLayout *aLayout, const QString &aPrefix, const QStringList &aAdlar,
                                              const QList<std::shared_ptr<IEntityComboBoxProviderInterface>> &aProviders)
{
    QList<TNorvik_cxEntityComboBox *> gruplar;
    for (int i = 0; i < aProviders.size(); ++i) {
        // The providers decide how many boxes there are; value() gives an empty name past the end
        // of aAdlar. An unnamed box is still created, only hidden, so list positions keep matching
        // the providers.
        const QString ad = aAdlar.value(i).trimmed();
        auto *grup = Ekle<TNorvik_cxEntityComboBox>(aLayout, aPrefix + QString::number(i + 1),
                                                    ad.isEmpty() ? QStringLiteral("Özel Grup %1").arg(i + 1) : ad);
        grup->SetProvider(aProviders.at(i), false, false);
        Goster(aLayout, grup, !ad.isEmpty());
        gruplar << grup;
    }
    return gruplar;
}

bool PencereAc(const QString &aClassName, QWidget *aOwner, const TFormParameters &aParameters, TFormShowKind aKind)
{
    std::unique_ptr<QWidget> window = TWindowRegistry::Instance().Create(aClassName, aOwner, aParameters);
    if (!window)
        return false;
    if (auto *form = qobject_cast<TFRepoForm *>(window.get())) {
        // form and window point to one object, so window lets go before Execute takes ownership;
        // otherwise it would be deleted twice.
        window.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), aKind);
        return true;
    }
    // Nothing holds this window after release(), so closing it must delete it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window.release()->show();
    return true;
}

} // namespace KartSayfasi

/*
 * Holds the routines the order windows have in common: key handling, totals, printing, automatic
 * order preparation and grid set-up. TTusTablosu turns a key press into a QAction, and
 * ToplamPaneli builds a hidden panel that ToplamiGoster later fills and shows. Sutun describes a
 * column, Alanlar derives matching fields from a model's columns, and SatirKaydetmeyeBagla hooks
 * saving into the model's BeforePost.
 */
#include "stock/forms/SiparisPencereleri.h"

#include "common/ApplicationConsts.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/TempSiparisService.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

using kalmora::ui::TGridColumn;

namespace SiparisPencereleri {

bool TTusTablosu::Calistir(QObject *aWatched, QEvent *aEvent, QWidget *aForm) const
{
    // A key that a widget ignores is offered to its parents in turn, so testing for the focus
    // widget keeps one press from triggering twice. Events sent by the program itself are not
    // spontaneous and pass by.
    if (aEvent->type() != QEvent::KeyPress || !aEvent->spontaneous() || aWatched != QApplication::focusWidget())
        return false;
    auto *w = static_cast<QWidget *>(aWatched);
    // isAncestorOf is false across window borders, so keys typed in a dialog opened over the form
    // do not reach its actions.
    if (w != aForm && !aForm->isAncestorOf(w))
        return false;
    const auto *k = static_cast<QKeyEvent *>(aEvent);
    // The keypad flag is dropped so that Ctrl with a keypad digit finds the same entry as Ctrl
    // with the main-row digit.
    QAction *a = FTuslar.value(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())).toCombined());
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

QWidget *ToplamPaneli(QWidget *aParent, QLabel *&aToplam, QLabel *&aAdet)
{
    auto *panel = new QWidget(aParent);
    panel->setObjectName(QStringLiteral("pnlMessage"));
    auto *l = new QGridLayout(panel);
    l->addWidget(new QLabel(QStringLiteral("Toplam :"), panel), 0, 0);
    aToplam = new QLabel(panel);
    aToplam->setObjectName(QStringLiteral("lblToplam"));
    l->addWidget(aToplam, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Adet :"), panel), 1, 0);
    aAdet = new QLabel(panel);
    aAdet->setObjectName(QStringLiteral("lblAdet"));
    l->addWidget(aAdet, 1, 1);
    panel->hide();
    return panel;
}

QString Sayi(double aDeger)
{
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    // Whole values lose their decimals: 12.0 gives "12", 12.5 gives "12,50" and 1234 gives "1234".
    return tr.toString(aDeger, 'f', aDeger == std::trunc(aDeger) ? 0 : 2);
}

void ToplamiGoster(QWidget *aPanel, QLabel *aToplam, QLabel *aAdet, double aTutar, double aAdetDegeri,
                   const QString &aBaslik)
{
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Unlike Sayi this keeps the thousands separator, so 1234.5 shows as "1.234,50 TL".
    aToplam->setText(tr.toString(Tools::RoundDecimal(aTutar, 2), 'f', 2) + QStringLiteral(" TL"));
    aAdet->setText(Sayi(aAdetDegeri));
    Tools::ShowControlForm(aPanel, aBaslik, QStringLiteral("Tamam"), QString(), {}, true, true);
}

void Yazdir(QWidget *aOwner, const QString &aBolum, const QString &aTasarim, const QString &aBaslik,
            const QStringList &aAlanlar, const QList<QVariantList> &aSatirlar)
{
    if (aSatirlar.isEmpty() || !PencereAraclari::RaporOnizlemeVar())
        return;
    TRaporVeriSeti veri{QStringLiteral("Satır Bilgileri"), {}, aSatirlar};
    // Types go by field name: every field but Barkod and UrunAdi is declared as Double, so a
    // further text column has to be added to this test.
    for (const QString &alan : aAlanlar)
        veri.Alanlar.push_back({alan,
                                alan == QLatin1String("Barkod") || alan == QLatin1String("UrunAdi") ? QMetaType::QString
                                                                                                    : QMetaType::Double,
                                0});
    QList<TRaporVeriSeti> veriSetleri{veri};
    TFormParameters p{{QStringLiteral("RaporBolumAdi"), aBolum}, {QStringLiteral("RaporTasarimAdi"), aTasarim}};
    if (!aBaslik.isEmpty())
        p.push_back({QStringLiteral("RaporBaslik"), aBaslik});
    PencereAraclari::RaporOnizle(aOwner, veriSetleri, p);
}

void OtomatikHazirla(const TFormResult &aSonuc)
{
    const auto tip = TOtomatikSiparisHazirlamaTipi(aSonuc.GetValue(QStringLiteral("SiparisTipi")).toInt());
    const int gun = aSonuc.GetValue(QStringLiteral("Gun"), 30).toInt();
    const QDateTime bas = aSonuc.GetValue(QStringLiteral("BaslangicTarihi")).toDateTime();
    const QDateTime bit = aSonuc.GetValue(QStringLiteral("BitisTarihi")).toDateTime();
    std::unique_ptr<IProgress> ilerleme =
        Tools::Interaction().BeginProgress(QStringLiteral("Sipariş"), QStringLiteral("Liste Hazırlanıyor.."), 0, false);
    TTempSiparisService service;
    service.SetSkipFlushOnSave(true);
    // The callback holds ilerleme by reference; being declared before the service, it is destroyed
    // after it.
    service.SetProcOfServiceProgress([&](int aToplam, int aKonum) {
        ilerleme->SetMax(aToplam);
        ilerleme->Update(aKonum, QString());
    });
    // Both days count in full: 1 to 3 March runs from 1 March 00:00 to 3 March 23:59:59.999.
    // Missing dates stay null, and a day count of 0 or less becomes 30.
    service.SiparisHazirla(tip, aSonuc.GetValue(QStringLiteral("UrunGrubu"), 0).toInt(),
                           aSonuc.GetValue(QStringLiteral("Firma"), 0).toInt(),
                           bas.isValid() ? QDateTime(bas.date(), QTime(0, 0)) : QDateTime(),
                           bit.isValid() ? QDateTime(bit.date(), QTime(23, 59, 59, 999)) : QDateTime(),
                           gun > 0 ? gun : 30);
}

QWidget *Sahip(QWidget *aForm)
{
    auto *form = qobject_cast<TFRepoForm *>(aForm);
    // Inside an MDI frame the area is returned instead of the form, so a window owned by the
    // result does not depend on this form's lifetime.
    if (auto *alt = form ? qobject_cast<QMdiSubWindow *>(form->Frame()) : nullptr)
        if (QMdiArea *alan = alt->mdiArea())
            return alan;
    return aForm;
}

TGridColumn Sutun(const char *aAlan, const char *aBaslik, bool aDuzenlenir, const char *aFormat)
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromUtf8(aBaslik));
    c.ReadOnly = !aDuzenlenir;
    c.Focusable = aDuzenlenir;
    c.DisplayFormat = QString::fromLatin1(aFormat);
    return c;
}

QList<kalmora::ui::TGridField> Alanlar(const kalmora::ui::TGridModel &aModel)
{
    QList<kalmora::ui::TGridField> alanlar;
    for (const TGridColumn &c : aModel.Columns()) {
        kalmora::ui::TGridField f;
        f.FieldName = c.FieldName;
        f.ReadOnly = c.ReadOnly;
        alanlar.push_back(f);
    }
    return alanlar;
}

void SatirKaydetmeyeBagla(kalmora::ui::TGridModel *aSatirlar, std::function<void(int aRow)> aKaydet)
{
    // The previous BeforePost is copied into the lambda before it is replaced, so hooks chain: the
    // older one runs first and its false skips the save.
    aSatirlar->BeforePost = [aSatirlar, kaydet = std::move(aKaydet), gerekli = aSatirlar->BeforePost] {
        if (gerekli && !gerekli())
            return false;
        try {
            kaydet(aSatirlar->EditRow());
            return true;
        } catch (...) {
            kalmora::ui::ShowHandlerException();
            return false;
        }
    };
}

bool SilmeOnayi()
{
    return Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Üzerinde bulunduğunuz kayıt silinecektir!\r\rDevam etmek istiyor musunuz?"),
                                     mbNo);
}

} // namespace SiparisPencereleri

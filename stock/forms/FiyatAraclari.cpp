/*
 * Gives the price-tool windows their in-memory grid rows, their busy state and their error and
 * warning pop-ups. Doldur wraps a list of rows in a TBellekSatirlari, opens the model on it and
 * binds the grid, while edits come back through Post into the same rows. TMesgulDurumu lets one
 * run through at a time, and Arkaplanda passes long work on to the worker. Exceptions are turned
 * into text by HataMetni, which HatayiGoster displays.
 */
#include "stock/forms/FiyatAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/VeritabaniHatasi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QDir>
#include <QStandardPaths>

namespace FiyatAraclari {

TBellekSatirlari::TBellekSatirlari(const QStringList &aFields, QList<QVariantList> aRows, const QStringList &aEditable)
    : TFixedRowSource(aFields, std::move(aRows))
{
    // Editing is off by default: with no aEditable list every field becomes read-only.
    for (kalmora::ui::TGridField &f : FFields)
        f.ReadOnly = !aEditable.contains(f.FieldName);
}

QVariantList TBellekSatirlari::Post(int aRow, const QVariantList &aValues)
{
    // A row index outside the list stores nothing, yet the values still go back to the caller.
    if (aRow >= 0 && aRow < FRows.size())
        FRows[aRow] = aValues;
    return aValues;
}

void Doldur(kalmora::ui::TNorvik_cxGrid *aGrid, kalmora::ui::TGridModel *aModel, const QStringList &aFields,
            const QStringList &aCaptions, QList<QVariantList> aRows, const QStringList &aEditable)
{
    aModel->Open(std::make_unique<TBellekSatirlari>(aFields, std::move(aRows), aEditable));
    aModel->LoadAll();
    for (int i = 0; i < aFields.size() && i < aModel->Columns().size(); ++i) {
        kalmora::ui::TGridColumn &c = aModel->Column(i);
        // value(i) gives an empty string past the end of aCaptions, so three fields with two
        // captions leave the third column hidden.
        c.Caption = aCaptions.value(i);
        c.Visible = !c.Caption.isEmpty();
        c.ReadOnly = !aEditable.contains(aFields[i]);
    }
    if (aGrid->DataSource() != aModel)
        aGrid->SetDataSource(aModel);
    else
        aGrid->ApplyColumnProperties();
}

void Bildir(const QString &aTitle, const QString &aText, unsigned aRgb)
{
    TNotification n;
    n.Title = aTitle;
    n.Text = aText;
    n.Rgb = aRgb;
    Tools::Interaction().Notify(n);
}

void BekleyinizUyarisi(const QString &aText)
{
    Bildir(QStringLiteral("Lütfen Bekleyiniz.."), aText, kUyariRengi);
}

bool TMesgulDurumu::Calistir(const std::function<void()> &aIs)
{
    if (!Serbest())
        return false;
    FMesgul = true;
    try {
        aIs();
    } catch (...) {
        // The flag has to drop before the exception leaves, or the window would refuse every later
        // action and could not be closed.
        FMesgul = false;
        throw;
    }
    FMesgul = false;
    return true;
}

bool TMesgulDurumu::Serbest() const
{
    if (FMesgul)
        BekleyinizUyarisi(FIslemUyarisi);
    return !FMesgul;
}

bool TMesgulDurumu::KapanabilirMi() const
{
    if (FMesgul)
        BekleyinizUyarisi(FKapatmaUyarisi);
    return !FMesgul;
}

void Arkaplanda(const QString &aBaslik, const QString &aAciklama, int aMax, bool aDurdurulabilir,
                const TDBConnection::TWorkerJob &aIs)
{
    TDBConnection::GetInstance().RunInWorker(aBaslik, aAciklama, aMax, aDurdurulabilir, aIs);
}

QString KullaniciVeriKlasoru()
{
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Kalmora");
    if (!QDir().mkpath(klasor))
        throw Exception(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)));
    return klasor;
}

QString HataMetni(std::exception_ptr aHata)
{
    try {
        std::rethrow_exception(aHata);
    } catch (const EAbort &) {
        // An abort becomes the empty text that HatayiGoster takes as nothing to show.
        return {};
    } catch (const std::exception &e) {
        return HataMesaji(e);
    } catch (...) {
        return QStringLiteral("Bilinmeyen hata");
    }
}

void HatayiGoster(std::exception_ptr aHata)
{
    const QString metin = HataMetni(aHata);
    if (!metin.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), metin);
}

} // namespace FiyatAraclari

/*
 * Maps a document kind and a row's values to a target, and builds text from stock documents.
 * HareketHedefi and ResmiFaturaHedefi read the row through IdValue and touch no window, so the Can
 * functions and the openers decide from the same target. Open is the one place that acts on a
 * target, and an empty ClassName is the shared signal for nothing to open. The text functions are
 * separate from that path and pick their wording by the runtime type of the document and its
 * counterparty. No state is kept between calls.
 */
#include "ui/FormMenuHelper.h"

#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/StokFis.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/Norvik_cxGrid.h" // the window base keeps a pointer to one

namespace {

// Goes into aGLN for sftPerakendeSatis and sftSatisIade, and for sftReceteliSatis when no TKurum
// is found.
const QString NoGLN = QStringLiteral("0000000000000");

} // namespace

// Surrounding blanks are ignored, so " 42 " gives 42, while "4a", an empty value or one too large
// for int gives -1. A negative number passes through unchanged, which is why callers test for id <
// 1 and not for -1.
int FormMenuHelper::IdValue(const TBStringList &SendList, const QString &aName)
{
    if (SendList.IndexOfName(aName) < 0)
        return -1;
    bool ok = false;
    const int value = SendList.Values(aName).trimmed().toInt(&ok);
    return ok ? value : -1;
}

FormMenuHelper::TTarget FormMenuHelper::HareketHedefi(TStokFisTipi aFistip, const TBStringList &SendList)
{
    const int id = IdValue(SendList, QStringLiteral("ID"));
    // A row without a document opens nothing: a new empty document is never
    // what the user asked to see.
    if (id < 1)
        return {};
    TTarget target;
    target.Id = id;
    // Appends the value under the name it was read by. A missing one is still passed, as -1, so
    // the window gets the full set of parameters for its kind.
    const auto pass = [&](const QString &aName) {
        target.Parameters.append({aName, IdValue(SendList, aName)});
    };
    switch (aFistip) {
    case sftAlisFaturasi:
    case sftAlisIadeFaturasi:
        target.ClassName = QStringLiteral("TFFatura");
        // Two kinds share TFFatura, so the window is told which one it is opening.
        target.Parameters.append({QStringLiteral("FisTipi"), int(aFistip)});
        break;
    case sftPerakendeSatis:
        target.ClassName = QStringLiteral("TFPerakendeSatis");
        break;
    case sftReceteliSatis:
        target.ClassName = QStringLiteral("TFRecete");
        break;
    case sftSatisIade:
        target.ClassName = QStringLiteral("TFSatisIade");
        break;
    case sftTakas:
        // Only the value 2 selects TFUzlasilmisTakas; a row without LoadTakasTipi reads as -1 and
        // falls to TFTakas.
        target.ClassName = IdValue(SendList, QStringLiteral("LoadTakasTipi")) == 2 ? QStringLiteral("TFUzlasilmisTakas")
                                                                                   : QStringLiteral("TFTakas");
        break;
    case sftZayiat:
    case sftHizliStokGirisi:
        target.ClassName = aFistip == sftZayiat ? QStringLiteral("TFZayiat") : QStringLiteral("TFHizliStokGirisi");
        pass(QStringLiteral("LoadStokFisId"));
        pass(QStringLiteral("LoadStokHareketId"));
        pass(QStringLiteral("LoadSeriMiadId"));
        pass(QStringLiteral("LoadSeriMiadHareketId"));
        break;
    case sftBorcIlac:
        target.ClassName = QStringLiteral("TFBorcIlac");
        pass(QStringLiteral("LoadStokHareketId"));
        break;
    // Returns a fresh target and not the one being filled, so the id set above is dropped along
    // with the empty class name.
    default: // all kinds, stock entry, count, carry-over: nothing to open
        return {};
    }
    return target;
}

FormMenuHelper::TTarget FormMenuHelper::ResmiFaturaHedefi(TResmiFaturaTipi aFistip, const TBStringList &SendList)
{
    const int id = IdValue(SendList, QStringLiteral("ID"));
    if (id < 1)
        return {};
    switch (aFistip) {
    case rftipSahis:
        return {QStringLiteral("TFResmiFatura"), id, false, {}};
    case rftipKurum:
        // The third value sets Kart, which makes Open go through TFRepoKart with this id.
        return {QStringLiteral("TFKurumFaturasi"), id, true, {}};
    default:
        return {};
    }
}

bool FormMenuHelper::CanHareketinYeriniGoster(TStokFisTipi aFistip, const TBStringList &SendList)
{
    // Builds the very target HareketinYeriniGoster would open, so a new kind added to
    // HareketHedefi is picked up here too.
    const TTarget target = HareketHedefi(aFistip, SendList);
    return !target.ClassName.isEmpty() && TWindowRegistry::Instance().IsRegistered(target.ClassName);
}

bool FormMenuHelper::CanResmiFaturaYeriniGoster(TResmiFaturaTipi aFistip, const TBStringList &SendList)
{
    const TTarget target = ResmiFaturaHedefi(aFistip, SendList);
    return !target.ClassName.isEmpty() && TWindowRegistry::Instance().IsRegistered(target.ClassName);
}

void FormMenuHelper::Open(QWidget *aOwner, const TTarget &aTarget)
{
    if (aTarget.ClassName.isEmpty())
        return;
    // Checked again here because the openers can be called without asking the Can functions first.
    if (!TWindowRegistry::Instance().IsRegistered(aTarget.ClassName)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(aTarget.ClassName));
        return;
    }
    // Opened from a list's menu: what the window raises (its parameters, its
    // loading) is shown here. An MDI child of the main window, else modal.
    try {
        if (aTarget.Kart)
            TFRepoKart::Execute(aTarget.ClassName, aOwner, aTarget.Id, false, false, aTarget.Parameters, fskNone);
        else
            TFRepoHareket::Execute(aTarget.ClassName, aOwner, aTarget.Id, false, false, aTarget.Parameters, fskNone,
                                   false);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

bool FormMenuHelper::HareketinYeriniGoster(QWidget *aOwner, TStokFisTipi aFistip, const TBStringList &SendList)
{
    Open(aOwner, HareketHedefi(aFistip, SendList));
    return false;
}

bool FormMenuHelper::ResmiFaturaYeriniGoster(QWidget *aOwner, TResmiFaturaTipi aFistip, const TBStringList &SendList)
{
    Open(aOwner, ResmiFaturaHedefi(aFistip, SendList));
    return false;
}

QString FormMenuHelper::GetCariUnvan(const TCariBase *aCari)
{
    // dynamic_cast of a null pointer gives null, so a null aCari falls through each test and
    // returns an empty string.
    if (const auto *hasta = dynamic_cast<const THasta *>(aCari))
        return hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    if (const auto *cari = dynamic_cast<const TCari *>(aCari))
        return cari->HesapUnvani();
    if (const auto *doktor = dynamic_cast<const TDoktor *>(aCari))
        return doktor->Adi() + QLatin1Char(' ') + doktor->Soyadi();
    if (const auto *kurum = dynamic_cast<const TKurum *>(aCari))
        return kurum->Adi();
    return {};
}

QString FormMenuHelper::FisIslemIzah(const TStokFis *aStokFisi)
{
    if (!aStokFisi)
        return {};
    const QString label = Tools::FisIslemIzah(aStokFisi->FisTipi(), QString()).trimmed();
    // A TRecete is described by its IslemNo and its Hasta, in place of the No and Cari used for
    // other documents.
    if (const auto *recete = dynamic_cast<const TRecete *>(aStokFisi))
        return label + QLatin1Char(' ') + recete->IslemNo() + QLatin1Char(' ') + GetCariUnvan(recete->Hasta());
    const TCariBase *cari = aStokFisi->Cari();
    QString unvan;
    // THasta is handled here because this text adds TcKimlikNo, which GetCariUnvan leaves out.
    if (const auto *hasta = dynamic_cast<const THasta *>(cari))
        unvan = hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi() + QLatin1Char(' ') + hasta->TcKimlikNo();
    else
        unvan = GetCariUnvan(cari);
    return label + QLatin1Char(' ') + aStokFisi->No() + QLatin1Char(' ') + unvan;
}

// The results come back through aGLN and aIslemNo. A null document or a kind that reaches the
// default leaves both as the caller set them.
QString FormMenuHelper::GetStokFisBilgileri(const TStokFis *aStokFisi, QString &aGLN, QString &aIslemNo)
{
    if (!aStokFisi)
        return {};
    switch (aStokFisi->FisTipi()) {
    case sftAlisFaturasi:
    case sftAlisIadeFaturasi:
    case sftTakas:
    case sftHizliStokGirisi:
        // Cleared first, so aGLN ends up empty when the counterparty is not a TCari.
        aGLN.clear();
        aIslemNo.clear();
        if (const auto *cari = dynamic_cast<const TCari *>(aStokFisi->Cari()))
            aGLN = cari->GlnNo();
        break;
    case sftPerakendeSatis:
    case sftSatisIade:
        aGLN = NoGLN;
        aIslemNo.clear();
        break;
    case sftReceteliSatis: {
        const auto *recete = dynamic_cast<const TRecete *>(aStokFisi);
        const TKurum *kurum = recete ? recete->Kurum() : nullptr;
        // A non-null kurum implies a non-null recete, so recete can be used here without its own
        // test.
        if (kurum) {
            aIslemNo = recete->IslemNo();
            aGLN = kurum->GLNNo();
        } else {
            aIslemNo.clear();
            aGLN = NoGLN;
        }
        break;
    }
    default:
        break;
    }
    return {};
}

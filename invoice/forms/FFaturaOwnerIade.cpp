/*
 * Edits a small list of invoice references in a grid and writes every change straight through to
 * an invoice service owned elsewhere. On the first show, Yukle opens the grid model on a memory
 * row source, which fills its rows from the service. Posting or deleting a row updates the
 * service, then calls Kaydet, which saves and queues a fresh load. The service pointer must
 * therefore be set before the window is shown.
 */
#include "invoice/forms/FFaturaOwnerIade.h"

#include "common/ApplicationExceptions.h"
#include "invoice/FaturaService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QTimer>

namespace {
// Column positions shared by the field names, the rows built in Reopen and the captions set in
// Yukle; all three must keep this order. oSayi is the column count, 4.
enum { oTarih, oFisNumarasi, oTransientId, oId, oSayi };
} // namespace

// The return's references in the invoice service.
class TOwnerIadeKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    explicit TOwnerIadeKaynagi(TFFaturaOwnerIade &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("Tarih"), QStringLiteral("FisNumarasi"),
                                        QStringLiteral("TransientId"), QStringLiteral("Id")})),
          F(aForm)
    {
        FFields[oTransientId].ReadOnly = FFields[oId].ReadOnly = true;
    }
    void Reopen(int) override
    {
        // Without a service the list simply stays empty.
        FRows.clear();
        FRead = false;
        if (TFaturaService *s = F.FaturaService())
            for (const TFaturaOwnerIadeDto &o : s->GetOwnerFaturaBilgileri())
                FRows << QVariantList{o.Tarih, o.FisNumarasi, o.TransientId, o.Id};
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        // Padding to four columns makes the later write to v[oTransientId] valid even if the grid
        // passed fewer values.
        v.resize(oSayi);
        if (v.value(oFisNumarasi).toString().trimmed().isEmpty())
            throw Exception(QStringLiteral("Fiş Numarası Boş olamaz!"));
        TFaturaService *s = F.FaturaService();
        if (!s)
            throw Exception(QStringLiteral("Fatura Bulunamadı!"));
        TFaturaOwnerIadeDto dto;
        dto.TransientId = v.value(oTransientId).toString();
        dto.Id = v.value(oId).toInt();
        // A missing or invalid date becomes today at midnight. The row kept here still holds the
        // entered value; the default shows after the reload.
        dto.Tarih = v.value(oTarih).toDateTime().isValid() ? v.value(oTarih).toDateTime()
                                                           : QDateTime(QDate::currentDate(), QTime(0, 0));
        dto.FisNumarasi = v.value(oFisNumarasi).toString().trimmed();
        s->AddUpdateFaturaOwnerIade(dto);
        // An empty transient id marks a row the service has not seen yet. Its new id is taken over
        // so that a later edit or delete addresses the same entry.
        if (dto.TransientId.isEmpty()) {
            // A new entry is the list's last one.
            const std::vector<TFaturaOwnerIadeDto> liste = s->GetOwnerFaturaBilgileri();
            if (!liste.empty())
                v[oTransientId] = liste.back().TransientId;
        }
        FRows[aRow] = v;
        F.Kaydet();
        return v;
    }
    void Delete(int aRow) override
    {
        // The id is read from the row, so the service call has to come before removeAt.
        if (TFaturaService *s = F.FaturaService())
            s->DeleteFaturaOwnerIade(FRows.value(aRow).value(oTransientId).toString());
        FRows.removeAt(aRow);
        F.Kaydet();
    }

private:
    TFFaturaOwnerIade &F;
};

TFFaturaOwnerIade::TFFaturaOwnerIade(QWidget *aOwner) : TFRepoHareket(aOwner), FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FFaturaOwnerIade"));
    setWindowTitle(QStringLiteral("İadeye Konu Olan Fatura Bilgileri"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, true, true);
}

TFFaturaOwnerIade::~TFFaturaOwnerIade()
{
    // The model is a child of the form, so the grid lets go of it before the children are
    // destroyed.
    MasterGrid()->SetDataSource(nullptr);
}

void TFFaturaOwnerIade::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Yukle(); });
}

void TFFaturaOwnerIade::Yukle()
{
    FSatirlar->Open(std::make_unique<TOwnerIadeKaynagi>(*this));
    FSatirlar->Column(oTarih).Caption = QStringLiteral("Tarih");
    FSatirlar->Column(oTarih).Properties = QStringLiteral("DateEditEx");
    FSatirlar->Column(oFisNumarasi).Caption = QStringLiteral("Fiş Numarası");
    FSatirlar->Column(oTransientId).Visible = false;
    FSatirlar->Column(oId).Visible = false;
    if (MasterGrid()->DataSource() != FSatirlar)
        MasterGrid()->SetDataSource(FSatirlar);
    else
        MasterGrid()->ApplyColumnProperties();
}

void TFFaturaOwnerIade::Kaydet()
{
    FaturaService()->Save();
    InputControlManager()->SetModified(false);
    // Kaydet runs inside Post or Delete of the current row source, and Yukle replaces that source.
    // Waiting for the event loop lets the call finish first; if the user is already editing
    // another row, the reload is skipped so the entry isn't lost.
    QTimer::singleShot(0, this, [this] {
        if (!FSatirlar->IsEditing())
            RunUserAction([this] { Yukle(); });
    });
}

/*
 * Turns the generic group picker into a plain register screen: the constructor sets the record
 * class and columns, showEvent hides the picking buttons, and LoadBrowseList retitles the
 * description column after the base has loaded the list.
 */
#include "prescription/forms/FCalintiRecete.h"

#include "common/ApplicationExceptions.h"
#include "ui/GridModel.h"

#include <QAction>

TFCalintiRecete::TFCalintiRecete(QWidget *aOwner) : TFGenericGrupSecim(aOwner)
{
    setObjectName(QStringLiteral("FCalintiRecete"));
    TFRepoForm::SetFormParameters(this, {QStringLiteral("GrupClass"), QStringLiteral("TCalintiRecete"),
                                         QStringLiteral("UseKod"), false, QStringLiteral("UseAciklama"), true});
    setWindowTitle(QStringLiteral("Çalıntı Reçete Tanımları"));
    btnDelete()->setVisible(false);
    btnDelete()->setEnabled(false);
}

TFCalintiRecete::~TFCalintiRecete() = default;

void TFCalintiRecete::showEvent(QShowEvent *aEvent)
{
    TFGenericGrupSecim::showEvent(aEvent);
    // Done after the base's showEvent, so its handling of these buttons cannot win; a null button
    // is skipped.
    for (QAction *a : {btnLocal(), btnDetail(), btnSelect()})
        if (a)
            a->setVisible(false);
    setWindowTitle(QStringLiteral("Çalıntı Reçete Tanımları"));
}

void TFCalintiRecete::LoadBrowseList(bool aforceLoadBrowseList)
{
    TFGenericGrupSecim::LoadBrowseList(aforceLoadBrowseList);
    if (kalmora::ui::TGridModel *m = BrowseGridModel()) {
        const int c = m->FindColumn(QStringLiteral("Aciklama"));
        // A negative index means the column was not found, and then no caption is touched.
        if (c >= 0 && c < m->Columns().size()) {
            m->Columns()[c].Caption = QStringLiteral("Reçete Seri Numarası");
            emit m->headerDataChanged(Qt::Horizontal, c, c);
        }
    }
}

// Hiding the button blocks just one way to delete; throwing here stops the others.
void TFCalintiRecete::DeleteRow(int)
{
    // The register keeps every entry.
    throw EAbort();
}

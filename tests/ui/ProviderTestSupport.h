#pragma once

// A database of the whole entity model for the combo and provider tests,
// with an object manager to write fixture rows through and one for the
// services under test (so that providers load what is in the database, not
// what the writing manager holds).

#include "data/EntityModel.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"
#include "ui/ProviderEditForms.h"

#include <QtTest>

#include <memory>

namespace kalmora::test {

struct TProviderDatabase {
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;
    std::unique_ptr<kalmora::orm::ObjectManager> writer;

    void Open()
    {
        RegisterEntityModel();
        db = freshDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager(*connection).BuildDatabase();
        writer = std::make_unique<kalmora::orm::ObjectManager>(*connection, true);
    }
    void Close()
    {
        writer.reset();
        connection.reset();
    }
    // A manager of its own, as each service of a window has.
    std::unique_ptr<kalmora::orm::ObjectManager> NewManager() const
    {
        return std::make_unique<kalmora::orm::ObjectManager>(*connection, true);
    }
    // Saves a new row and returns the written object (held by the writer).
    template <class T>
    T &Add(std::unique_ptr<T> aEntity)
    {
        return writer->Save(std::move(aEntity));
    }
};

// What a selection dialog was asked and answers, for the providers' edit forms.
struct TDialogCall {
    QString ClassName;
    QString NewText; // the display text of the offered new entry, empty when none
    bool UseKod = false;
    bool UseAciklama = false;
    int Calls = 0;
};

// Installs answering dialogs for the life of the object and takes them out again.
class TAnsweringDialogs {
public:
    TAnsweringDialogs(int aResult, QList<int> aIds) : FResult(aResult), FIds(std::move(aIds)) {}
    // The dialogs installed by the test; taken out when the object goes.
    THookRegistrations Kancalar;
    std::shared_ptr<TSelectionResult<int>> Answer()
    {
        ++Call.Calls;
        auto result = std::make_shared<TSelectionResult<int>>();
        result->SetResult(FResult);
        result->SelectedItems() = FIds;
        return result;
    }
    TDialogCall Call;

private:
    int FResult;
    QList<int> FIds;
};

} // namespace kalmora::test

// The data module with several users on one catalog: work of several
// statements in one transaction, the keyword search's scratch table kept
// apart per user, and connections to a server that are lost and made again.
#include "dazi_data.h"

#include "catalog_location.h"
#include "connection_loss.h"

#include <stdexcept>

namespace catalog {

bool TDaziData::OnServer() const { return IsServerDatabase(Database); }

void TDaziData::guardConnection(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const fb::Error& error) {
        // Only a failure of an attachment that worked counts as a loss; a
        // first attach that fails keeps the client's own message.
        if (!error.connectionLost() || !DaziSQLConnection || !DaziSQLConnection->lost())
            throw;
        dropConnection();
        throw EConnectionLost(error.what());
    }
}

void TDaziData::dropConnection() {
    // Each part only releases its handles once the connection is lost.
    DaziDataSet.reset();
    Work.reset();
    DaziSQLConnection.reset();
    ConnectionLost = true;
}

void TDaziData::attachAgain() {
    auto connection = std::make_unique<fb::Connection>();
    try {
        connection->attach(Database);
    } catch (const fb::Error& error) {
        if (ConnectionLost && error.connectionLost())
            throw EConnectionLost(error.what());
        throw;
    }
    DaziSQLConnection = std::move(connection);
    const bool reattached = ConnectionLost;
    ConnectionLost = false;
    Scratch.Reset();
    NotesKeyed = -1;
    // What the user typed while the server was away comes first.
    writeUnsavedNotes();
    // The rows of a per-attachment scratch table went with the old
    // attachment; the index trees that read them get them back.
    if (reattached && !Scratch.Empty() &&
        Scratch.Kind(*DaziSQLConnection) == TSearchScratch::TKind::PerAttachment) {
        std::unique_ptr<fb::Transaction> transaction = DaziSQLConnection->begin();
        Scratch.Replay(*transaction);
        transaction->commit();
    }
}

std::unique_ptr<fb::ResultSet> TDaziData::openStatement(const std::string& sql, const fb::Params& params) {
    if (Work)
        return Work->open(sql, params);
    fb::Connection& db = connection();
    if (MentionsSearchTemp(sql) && Scratch.Kind(db) == TSearchScratch::TKind::Shared) {
        std::unique_ptr<fb::Transaction> transaction = db.begin();
        Scratch.Replay(*transaction);
        return fb::Transaction::openDiscarding(std::move(transaction), sql, params);
    }
    return db.open(sql, params);
}

void TDaziData::executeStatement(const std::string& sql, const fb::Params& params) {
    if (Work) {
        Work->execute(sql, params);
        return;
    }
    fb::Connection& db = connection();
    if (MentionsSearchTemp(sql) && Scratch.Kind(db) == TSearchScratch::TKind::Shared) {
        std::unique_ptr<fb::Transaction> transaction = db.begin();
        Scratch.Replay(*transaction);
        transaction->execute(sql, params);
        ClearSearchTemp(*transaction);
        transaction->commit();
        return;
    }
    db.execute(sql, params);
}

void TDaziData::ExecRepeated(const std::vector<TRepeatedStatement>& Statements) {
    CloseDataSet();
    guardConnection([&] {
        if (Work) {
            for (const TRepeatedStatement& statement : Statements)
                Work->executeEach(statement.SQL, statement.Rows);
            return;
        }
        std::unique_ptr<fb::Transaction> transaction = connection().begin();
        for (const TRepeatedStatement& statement : Statements)
            transaction->executeEach(statement.SQL, statement.Rows);
        transaction->commit();
    });
}

void TDaziData::BeginWork() {
    if (Work)
        throw std::logic_error("BeginWork: work has begun already");
    CloseDataSet();
    guardConnection([&] {
        fb::Connection& db = connection();
        const bool shared = Scratch.Kind(db) == TSearchScratch::TKind::Shared;
        Work = db.begin();
        if (shared)
            Scratch.Replay(*Work);
    });
}

void TDaziData::CommitWork() {
    if (!Work)
        throw std::logic_error("CommitWork: no work has begun");
    CloseDataSet();
    guardConnection([&] {
        // A shared scratch table's rows of this work are never committed.
        if (Scratch.Kind(*DaziSQLConnection) == TSearchScratch::TKind::Shared)
            ClearSearchTemp(*Work);
        Work->commit();
        Work.reset();
    });
}

void TDaziData::RollbackWork() {
    if (DaziDataSet && Work) {
        try {
            CloseDataSet();
        } catch (const fb::Error&) {
            DaziDataSet.reset();
        }
    }
    if (!Work)
        return;
    std::unique_ptr<fb::Transaction> work = std::move(Work);
    try {
        work->rollback();
    } catch (const fb::Error&) {
        // Undone by the server when the transaction or attachment ends.
    }
}

void TDaziData::ClearScratch() {
    Scratch.Clear();
    CloseDataSet();
    guardConnection([&] {
        if (Work)
            ClearSearchTemp(*Work);
        else if (Scratch.Kind(connection()) == TSearchScratch::TKind::PerAttachment)
            DaziSQLConnection->execute(std::string(ClearSearchTempStatement));
    });
}

void TDaziData::ScratchSQL(const std::string& sql, const fb::Params& params) {
    Scratch.Record(sql, params);
    CloseDataSet();
    guardConnection([&] {
        if (Work)
            Work->execute(sql, params);
        else if (Scratch.Kind(connection()) == TSearchScratch::TKind::PerAttachment)
            DaziSQLConnection->execute(sql, params);
        // A shared table is filled inside the transaction that reads it.
    });
}

void TDaziData::ScratchRepeated(const TRepeatedStatement& Statement) {
    Scratch.RecordEach(Statement.SQL, Statement.Rows);
    CloseDataSet();
    guardConnection([&] {
        if (Work) {
            Work->executeEach(Statement.SQL, Statement.Rows);
        } else if (Scratch.Kind(connection()) == TSearchScratch::TKind::PerAttachment) {
            // The rows outlive the transaction: they belong to the attachment.
            std::unique_ptr<fb::Transaction> transaction = DaziSQLConnection->begin();
            transaction->executeEach(Statement.SQL, Statement.Rows);
            transaction->commit();
        }
    });
}

}  // namespace catalog

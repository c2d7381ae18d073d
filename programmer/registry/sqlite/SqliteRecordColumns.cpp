/*
 * Carries a history record into the parameters of a statement and back out of a result row. Values
 * the record lacks are stored as NULL and turned back into the record's own marks for "none" on
 * reading, so both directions must agree on each of them. Parameters count from 1 and columns from
 * 0: what is bound as ?n is read from column n - 1.
 */
#include "programmer/registry/sqlite/SqliteRecordColumns.h"

#include "programmer/registry/sqlite/TSqliteConnection.h"

namespace {

std::string addressText(uint32_t address) {
    return address != 0 ? TNumberKey::address(address).value : std::string();
}

// Without a value the parameter stays unbound, which SQLite takes as NULL; this relies on the
// query starting with cleared parameters.
void bindOptional(TSqliteQuery& q, int index, std::optional<uint16_t> value) {
    if (value) {
        q.bind(index, int64_t{*value});
    }
}

std::optional<uint16_t> optionalOf(const TSqliteQuery& q, int column) {
    return q.isNull(column) ? std::nullopt
                            : std::optional(static_cast<uint16_t>(q.integer(column)));
}

// Text that does not parse as an address gives 0, the record's value for no address.
uint32_t addressOf(const TSqliteQuery& q, int column) {
    return TNumberKey::parseAddress(q.text(column)).value_or(0);
}

} // namespace

void bindRecordColumns(TSqliteQuery& q, const TRegistryRecord& r) {
    const TPagerNumbers& n = r.numbers;
    q.bind(1, r.id);
    q.bind(2, registryTimeText(r.time));
    q.bind(3, r.station);
    q.bind(4, r.user);
    q.bindOrNull(5, r.port);
    q.bindOrNull(6, r.device);
    q.bindOrNull(7, r.serial);
    // Zero is a version like any other; only a negative one is left NULL.
    if (r.softwareVersion >= 0) {
        q.bind(8, int64_t{r.softwareVersion});
    }
    q.bindOrNull(9, n.inventory);
    q.bindOrNull(10, addressText(n.codeA));
    bindOptional(q, 11, n.phaseA);
    bindOptional(q, 12, n.frameA);
    // The type in ?15 is written whenever there is a second address, because reading takes its
    // presence as the sign of one.
    if (n.secondAddress) {
        q.bindOrNull(13, addressText(n.codeB));
        bindOptional(q, 14, n.frameB);
        q.bind(15, n.groupB ? "group" : "individual");
    }
    if (n.frequency != 0) {
        q.bind(16, n.frequency);
    }
    q.bindOrNull(17, r.archive);
    // The table accepts an image of 256 bytes or NULL; another length makes the insert fail at its
    // step, not here.
    q.bindBlobOrNull(18, r.image);
    q.bindOrNull(19, r.backup);
    q.bind(20, resultName(r.result));
    q.bind(21, int64_t{r.status});
    q.bindOrNull(22, r.reused);
    q.bindOrNull(23, r.runId);
    q.bind(24, r.program);
    q.bind(25, r.programVersion);
}

TRegistryRecord recordOfColumns(TSqliteConnection& connection, const TSqliteQuery& q,
                                const char* table) {
    TRegistryRecord r;
    const auto result = resultFromName(q.text(19));
    if (!result || !parseRegistryTime(q.text(1), r.time)) {
        throw TSqliteError{TRegistryStatus::failure(TRegistryFault::damaged,
                                                    connection.location() + ": a row of " + table +
                                                        " that this program cannot read")};
    }
    TPagerNumbers& n = r.numbers;
    r.id = q.text(0);
    r.station = q.text(2);
    r.user = q.text(3);
    r.port = q.text(4);
    r.device = q.text(5);
    r.serial = q.text(6);
    // NULL must be asked for first, since integer() would turn it into version 0.
    r.softwareVersion = q.isNull(7) ? -1 : static_cast<int>(q.integer(7));
    n.inventory = q.text(8);
    n.codeA = addressOf(q, 9);
    n.phaseA = optionalOf(q, 10);
    n.frameA = optionalOf(q, 11);
    // Column 14 is code_b_type, bound as ?15.
    n.secondAddress = !q.isNull(14);
    n.codeB = addressOf(q, 12);
    n.frameB = optionalOf(q, 13);
    n.groupB = q.text(14) == "group";
    n.frequency = q.integer(15);
    r.archive = q.text(16);
    r.image = q.blob(17);
    r.backup = q.text(18);
    r.result = *result;
    r.status = static_cast<uint16_t>(q.integer(20));
    r.reused = q.text(21);
    r.runId = q.text(22);
    r.program = q.text(23);
    r.programVersion = q.text(24);
    return r;
}

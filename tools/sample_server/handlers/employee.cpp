// Staff and roles: the role list, the permission tree, a role by id, creating, updating and
// deleting roles; the staff list, a member by id, creating, updating and deleting members; and
// the role picker's companies with the roles each offers. Kept in memory, so writes read back.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

// Serves roles, staff and the role picker from two JSON fixtures. List handlers filter rows by
// keyword and pass the matches to a shared pager, while by-id handlers find a row's position
// first. Writers work on a copy of a list, make their checks, change the copy and insert it back
// into the fixture, which is the state the handlers share. The counters for new ids live in that
// same fixture, beside the lists. The Feature table at the end routes each path to its handler.
const QString kEmployee = QStringLiteral("employee.json");
const QString kEmployeeCompany = QStringLiteral("company.json");

// The answer shared by the role and staff writes: the usual success envelope, with its message
// replaced by a one-entry list holding the code and the text to show.
Answer employeeDone(const QString& text) {
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "SUCCESS"}, {"message", text}}});
    return answer;
}

// Pages count from 0, and a negative or unreadable page becomes 0. A size that is missing, zero or
// negative returns all rows and ignores the page. "count" is the total before paging: with 45
// rows, page 2 and size 20, the loop starts at row 40 and returns 5 rows with a count of 45. A
// page past the end gives an empty list with the same count.
Answer employeePageOf(const QJsonArray& rows, const QUrlQuery& query) {
    const int page = qMax(0, query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = query.queryItemValue(QStringLiteral("size")).toInt();
    QJsonArray out;
    // The page is widened before the multiplication, so that on a 64-bit build a large page and
    // size do not overflow int.
    for (qsizetype i = size > 0 ? qsizetype(page) * size : 0;
         i < rows.size() && (size <= 0 || out.size() < size); ++i)
        out.append(rows.at(i));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(rows.size())}}};
}

// One key containing the keyword is enough, and case is ignored. An empty keyword keeps every row,
// so callers need no separate path for an unfiltered list. A key that is missing or not text reads
// as empty and cannot match.
bool employeeMatches(const QJsonObject& row, const QStringList& keys, const QString& keyword) {
    if (keyword.isEmpty())
        return true;
    for (const QString& key : keys)
        if (row.value(key).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
}

// Trimming makes a keyword of spaces alone count as no keyword, so employeeMatches then keeps
// every row.
QString keywordOf(const Call& call) {
    return call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
}

// Returns a copy of the list: a handler that changes it must insert it back under the same name,
// or the change is lost. A name the fixture lacks gives an empty list.
QJsonArray listOf(SampleServer& server, const char* name) {
    return server.fixture(kEmployee).value(QLatin1String(name)).toArray();
}

// Returns -1 when no row has the id, and callers must test for that before using the position.
// Callers that parse the id from the path pass 0 for text that is not a number, which normally
// ends in the same "not found" answer.
qsizetype indexOfId(const QJsonArray& rows, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

// Hands out the counter's value and stores the next one: a counter at 12 returns 12 and becomes
// 13. Because the counter is separate from the rows, deleting the newest row does not free its id
// for reuse. Call it only once the new row is sure to be added, since each call uses up a number.
qint64 nextEmployeeId(SampleServer& server, const char* counter) {
    QJsonObject& data = server.fixture(kEmployee);
    const qint64 id = data.value(QLatin1String(counter)).toInteger();
    data.insert(QLatin1String(counter), id + 1);
    return id;
}

// ---- roles -------------------------------------------------------------------------------------

Answer roles(SampleServer& server, const Call& call) {
    QJsonArray rows;
    for (const QJsonValue& v : listOf(server, "roles"))
        if (employeeMatches(v.toObject(), {QStringLiteral("name"), QStringLiteral("code")}, keywordOf(call)))
            rows.append(v);
    // Paging comes after the filter, so the count is the number of matching roles, not of all
    // roles.
    return employeePageOf(rows, call.query);
}

// The tree goes out whole, without keyword or paging; its count covers the top-level entries only,
// not the nested ones.
Answer permissionTree(SampleServer& server, const Call&) {
    const QJsonArray tree = listOf(server, "permissionTree");
    return {200,
            QJsonObject{
                {"status", true}, {"message", QJsonArray{}}, {"data", tree}, {"count", qint64(tree.size())}}};
}

Answer roleById(SampleServer& server, const Call& call) {
    const QJsonArray rows = listOf(server, "roles");
    const qsizetype at = indexOfId(rows, call.tail.toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy vai trò"));
    return SampleServer::ok(rows.at(at));
}

// Gives the row the same five keys and value types whatever the body holds: a missing code or name
// becomes empty text, missing permissions an empty list. A missing comId becomes 0, which
// updateRole and deleteRole take as the mark of a default role. The id is passed in because a new
// role gets it from the counter and an updated one keeps its own.
QJsonObject roleFromBody(const QJsonObject& body, qint64 id) {
    return {{"id", id},
            {"comId", body.value(u"comId").toInteger()},
            {"code", body.value(u"code").toString()},
            {"name", body.value(u"name").toString()},
            {"permissions", body.value(u"permissions").toArray()}};
}

// A role code must be unique across the whole list, whichever company the role belongs to. The id
// is drawn only after that check, so a refused request does not use up a number.
Answer createRole(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "roles");
    for (const QJsonValue& v : rows)
        if (v.toObject().value(u"code").toString() == call.body.value(u"code").toString())
            return SampleServer::failure(400, QStringLiteral("Mã vai trò đã tồn tại"));
    rows.append(roleFromBody(call.body, nextEmployeeId(server, "nextRoleId")));
    server.fixture(kEmployee).insert(u"roles", rows);
    return employeeDone(QStringLiteral("Thêm mới vai trò thành công"));
}

// Replaces the whole row instead of merging, so the client must send every field: one left out of
// the body is stored as its empty value, not kept from the old role.
Answer updateRole(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "roles");
    const qint64 id = call.body.value(u"id").toInteger();
    const qsizetype at = indexOfId(rows, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy vai trò"));
    // Looks at the stored row's comId, not the body's, so what the client sends does not decide
    // whether a role is a default one.
    if (rows.at(at).toObject().value(u"comId").toInteger() == 0)
        return SampleServer::failure(400, QStringLiteral("Không thể sửa vai trò mặc định"));
    rows[at] = roleFromBody(call.body, id);
    server.fixture(kEmployee).insert(u"roles", rows);
    return employeeDone(QStringLiteral("Cập nhật vai trò thành công"));
}

// An unknown id and a default role get the same refusal. The position must be tested first: the ||
// then stops before rows.at is asked for index -1.
Answer deleteRole(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "roles");
    const qsizetype at = indexOfId(rows, call.tail.toLongLong());
    if (at < 0 || rows.at(at).toObject().value(u"comId").toInteger() == 0)
        return SampleServer::failure(400, QStringLiteral("Không thể xóa vai trò này"));
    rows.removeAt(at);
    server.fixture(kEmployee).insert(u"roles", rows);
    return employeeDone(QStringLiteral("Xóa vai trò thành công"));
}

// ---- staff -------------------------------------------------------------------------------------

Answer staffList(SampleServer& server, const Call& call) {
    QJsonArray rows;
    // Each member is tested on name, phone number and email; the username is not searched.
    for (const QJsonValue& v : listOf(server, "staff"))
        if (employeeMatches(v.toObject(),
                            {QStringLiteral("name"), QStringLiteral("phoneNumber"), QStringLiteral("email")},
                            keywordOf(call)))
            rows.append(v);
    return employeePageOf(rows, call.query);
}

Answer staffById(SampleServer& server, const Call& call) {
    const QJsonArray rows = listOf(server, "staff");
    const qsizetype at = indexOfId(rows, call.tail.toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhân viên"));
    return SampleServer::ok(rows.at(at));
}

// A member's companies as the list reads them, from a body's companies.
QJsonArray companiesFromBody(const QJsonObject& body) {
    QJsonArray out;
    for (const QJsonValue& v : body.value(u"companies").toArray()) {
        const QJsonObject c = v.toObject();
        // The id and name are copied as they came, and a key missing from the body stays missing
        // in the row. The flag and the roles are converted, so the stored entry has a true or
        // false and a list even when the body leaves them out.
        out.append(QJsonObject{{"comId", c.value(u"comId")},
                               {"companyName", c.value(u"companyName")},
                               {"isParent", c.value(u"isParent").toBool()},
                               {"roles", c.value(u"roles").toArray()}});
    }
    return out;
}

Answer createStaff(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "staff");
    const QString phone = call.body.value(u"phoneNumber").toString();
    // One member per phone number, as the real server keeps it: a copy is refused.
    for (const QJsonValue& v : rows)
        if (v.toObject().value(u"phoneNumber").toString() == phone)
            return SampleServer::failure(400, QStringLiteral("Số điện thoại đã tồn tại"));
    // A second pass, so that a phone clash anywhere in the list is reported before a username
    // clash: if the first row shares the username and the second the phone, the answer names the
    // phone.
    for (const QJsonValue& v : rows)
        if (v.toObject().value(u"username").toString() == call.body.value(u"username").toString())
            return SampleServer::failure(400, QStringLiteral("Tên đăng nhập đã tồn tại"));
    // The id is drawn only once both checks have passed. The creator is the signed-in user's id,
    // not a value from the body.
    rows.append(QJsonObject{{"id", nextEmployeeId(server, "nextStaffId")},
                            {"comId", call.body.value(u"comId")},
                            {"name", call.body.value(u"name")},
                            {"username", call.body.value(u"username")},
                            {"email", call.body.value(u"email")},
                            {"phoneNumber", phone},
                            {"companies", companiesFromBody(call.body)},
                            {"createTime", QJsonValue::Null},
                            {"updateTime", QJsonValue::Null},
                            {"creator", call.user.value(u"id")}});
    server.fixture(kEmployee).insert(u"staff", rows);
    return employeeDone(QStringLiteral("Thêm nhân viên thành công"));
}

// Only the name, email and companies change; phone number, username, comId and creator stay as
// stored, whatever the body says. The companies are replaced as a whole, so a body without them
// leaves the member with an empty list.
Answer updateStaff(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "staff");
    const qsizetype at = indexOfId(rows, call.body.value(u"id").toInteger());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhân viên"));
    QJsonObject row = rows.at(at).toObject();
    row.insert(u"name", call.body.value(u"name"));
    row.insert(u"email", call.body.value(u"email"));
    row.insert(u"companies", companiesFromBody(call.body));
    rows[at] = row;
    server.fixture(kEmployee).insert(u"staff", rows);
    return employeeDone(QStringLiteral("Cập nhật nhân viên thành công"));
}

Answer deleteStaff(SampleServer& server, const Call& call) {
    QJsonArray rows = listOf(server, "staff");
    const qint64 id = call.tail.toLongLong();
    const qsizetype at = indexOfId(rows, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhân viên"));
    // Members cannot delete themselves: the id in the path is compared with the signed-in user's.
    // An id that is not in the list has already been answered as not found.
    if (call.user.value(u"id").toInteger() == id)
        return SampleServer::failure(400, QStringLiteral("Không thể xóa chính mình"));
    rows.removeAt(at);
    server.fixture(kEmployee).insert(u"staff", rows);
    return employeeDone(QStringLiteral("Xóa nhân viên thành công"));
}

// The role picker: the first owner's stores, each offering the shop's roles.
Answer pickerCompanies(SampleServer& server, const Call& call) {
    // Built once, before the stores, since each store offers the same full list. The keyword
    // narrows the stores by name, never these roles.
    QJsonArray roleRows;
    for (const QJsonValue& v : listOf(server, "roles"))
        roleRows.append(
            QJsonObject{{"roleId", v.toObject().value(u"id")}, {"roleName", v.toObject().value(u"name")}});
    QJsonArray rows;
    const QJsonArray owners = server.fixture(kEmployeeCompany).value(u"owners").toArray();
    // Only the first owner is read. With no owners, first() gives an undefined value that turns
    // into an empty list, so the answer is an empty page.
    for (const QJsonValue& store : owners.first().toObject().value(u"companies").toArray()) {
        const QJsonObject s = store.toObject();
        if (!employeeMatches(s, {QStringLiteral("name")}, keywordOf(call)))
            continue;
        // The fixture's "parent" goes out as "isParent", the key companiesFromBody reads when a
        // member is saved.
        rows.append(QJsonObject{{"id", s.value(u"id")},
                                {"name", s.value(u"name")},
                                {"isParent", s.value(u"parent")},
                                {"roles", roleRows}});
    }
    return employeePageOf(rows, call.query);
}

// The entries ending in true have paths that end in a slash, and their handlers read the id that
// follows it from call.tail. The two update calls take the id from the body instead, so their
// paths are complete as written.
const Feature employee({
    {"GET", QStringLiteral("/api/client/page/role/get-with-paging"), &roles},
    {"GET", QStringLiteral("/api/client/page/role/permission/get-all"), &permissionTree},
    {"GET", QStringLiteral("/api/client/page/role/by-id/"), &roleById, true},
    {"POST", QStringLiteral("/api/client/page/role/create"), &createRole},
    {"PUT", QStringLiteral("/api/client/page/role/update"), &updateRole},
    {"PUT", QStringLiteral("/api/client/page/role/delete/"), &deleteRole, true},
    {"GET", QStringLiteral("/api/client/page/employee/get-with-paging"), &staffList},
    {"GET", QStringLiteral("/api/client/page/employee/by-id/"), &staffById, true},
    {"POST", QStringLiteral("/api/client/page/employee/create"), &createStaff},
    {"PUT", QStringLiteral("/api/client/page/employee/update"), &updateStaff},
    {"PUT", QStringLiteral("/api/client/page/employee/delete/"), &deleteStaff, true},
    {"GET", QStringLiteral("/api/client/page/company/get-with-paging"), &pickerCompanies},
});

} // namespace

} // namespace sample

// The one list model (rows of a gadget type) under QAbstractItemModelTester, and a list page whose
// pull-to-refresh and end of list reach its controller's onRefresh and onLoadMore.

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

struct ModelRow {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(QVariant unit READ unitValue)
public:
    QString name;
    int quantity = 0;
    std::optional<QString> unit;

    QVariant unitValue() const { return unit ? QVariant(*unit) : QVariant(); }
    bool operator==(const ModelRow&) const = default;
};

QList<ModelRow> rows(int from, int n) {
    QList<ModelRow> out;
    for (int i = from; i < from + n; ++i)
        out.append(ModelRow{QStringLiteral("row %1").arg(i), i, std::nullopt});
    return out;
}

// A list controller over the base the page needs: a page of 30 rows per refresh or load.
template <typename Base>
class RowsController : public Base {
public:
    RowsController() : m_rows(this->template makeListItem<ModelRow>()) {}
    int refreshes = 0;
    int loads = 0;
    kmt::GadgetListModel<ModelRow>& model() { return *m_rows; }

protected:
    kmt::Action<> onRefresh() override {
        ++refreshes;
        m_rows->replace(rows(0, 30));
        co_return;
    }
    kmt::Action<> onLoadMore() override {
        ++loads;
        m_rows->append(rows(int(m_rows->rows().size()), 30));
        co_return;
    }

private:
    kmt::GadgetListModel<ModelRow>* m_rows;
};

class SearchRowsController : public RowsController<kmt::BaseSearchAppbarController> {
protected:
    kmt::Action<> functionSearch() override { co_await onRefresh(); }
};

using RefreshRowsController = RowsController<kmt::BaseRefreshController>;

const QByteArray searchListPage = R"(
import QtQuick
import Kmt.Core

BaseSearchAppBarWidget {
    id: page
    width: 300
    height: 400
    showOffline: false
    scrollTarget: list

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: (page.controller as BaseRefreshController).listItem
        delegate: Text {
            required property string name
            height: 40
            text: name
        }
    }
}
)";

const QByteArray refreshPage = R"(
import QtQuick
import Kmt.Core

BaseRefreshWidget {
    id: page
    width: 300
    height: 400
    scrollTarget: list

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: (page.controller as BaseRefreshController).listItem
        delegate: Text {
            required property string name
            required property int quantity
            required property var modelData
            height: 40
            text: name + " x" + quantity
        }
    }
}
)";

} // namespace

class TestGadgetListModel : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::QmlHarness> m_harness;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void cleanupTestCase() { m_harness.reset(); }

    void rolesAreThePropertiesAndModelData() {
        kmt::GadgetListModel<ModelRow> model;
        model.replace({ModelRow{QStringLiteral("Trà đào"), 2, QStringLiteral("Ly")}});
        const QHash<int, QByteArray> roles = model.roleNames();
        const int nameRole = roles.key("name");
        const int unitRole = roles.key("unit");
        QVERIFY(nameRole > Qt::UserRole);
        QCOMPARE(roles.value(Qt::UserRole), QByteArray("modelData"));
        const QModelIndex first = model.index(0);
        QCOMPARE(model.data(first, nameRole).toString(), QStringLiteral("Trà đào"));
        QCOMPARE(model.data(first, roles.key("quantity")).toInt(), 2);
        QCOMPARE(model.data(first, unitRole).toString(), QStringLiteral("Ly"));
        QCOMPARE(model.data(first, Qt::UserRole).value<ModelRow>(), model.at(0));
        QCOMPARE(model.get(0).value<ModelRow>(), model.at(0));
        QVERIFY(!model.get(1).isValid());
        QVERIFY(!model.data(first, Qt::UserRole + 99).isValid());
    }

    void changesGiveTheRightSignals() {
        kmt::GadgetListModel<ModelRow> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy count(&model, &kmt::GadgetListModelBase::countChanged);

        model.replace(rows(0, 3));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 3);

        model.append(rows(3, 2));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);
        model.append(QList<ModelRow>{}); // nothing to insert, nothing signalled
        QCOMPARE(inserted.size(), 1);

        ModelRow changedRow = model.at(1);
        changedRow.quantity = 42;
        model.update(1, changedRow);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(model.data(model.index(1), model.roleNames().key("quantity")).toInt(), 42);

        model.insert(0, ModelRow{QStringLiteral("first"), 0, std::nullopt});
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(model.at(0).name, QStringLiteral("first"));

        model.remove(1, 2);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 2);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.at(1).name, QStringLiteral("row 2"));

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(count.size(), 5); // replace, append, insert, remove, clear
    }

    // A mirrored list's row is copied when it is first read (by a view or a caller), once; rows
    // changed, appended and removed are told as on a model that holds them all.
    void mirroredRowsAreCopiedWhenRead() {
        QList<ModelRow> source = rows(0, 1000);
        int copies = 0;
        kmt::GadgetListModel<ModelRow> model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.mirror(source.size(), [&](qsizetype row) {
            ++copies;
            return source.at(row);
        });
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 1000);
        QVERIFY(model.isMirror());
        QCOMPARE(copies, 0);

        const int quantityRole = model.roleNames().key("quantity");
        QCOMPARE(model.data(model.index(700), quantityRole).toInt(), 700);
        QCOMPARE(model.at(700).name, QStringLiteral("row 700"));
        QCOMPARE(copies, 1);
        QVERIFY(model.isRead(700));
        QVERIFY(!model.isRead(701));

        ModelRow seven = source.at(7);
        seven.quantity = 77;
        model.update(7, seven);
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.isRead(7));
        QCOMPARE(model.data(model.index(7), quantityRole).toInt(), 77);

        source.append(rows(1000, 2));
        model.mirrorAppended(2);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1000);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1001);
        QCOMPARE(model.at(1001).name, QStringLiteral("row 1001"));
        QCOMPARE(copies, 2);

        // Every row asked for at once: the rows not read are copied, then held.
        QCOMPARE(model.rows().size(), 1002);
        QCOMPARE(model.rows().at(7).quantity, 77);
        QCOMPARE(copies, 1001); // each row once; row 7 came with update()
        QVERIFY(!model.isMirror());
        QCOMPARE(model.at(999).name, QStringLiteral("row 999"));
        QCOMPARE(copies, 1001);
        QCOMPARE(reset.size(), 1);
    }

    void controllerListItemIsTheRowsModel() {
        RefreshRowsController controller;
        QVERIFY(controller.listItem());
        QCOMPARE(controller.listItem(), &controller.model());
        QCOMPARE(controller.property("listItem").value<kmt::GadgetListModelBase*>(), controller.listItem());
    }

    void pullToRefreshAndEndOfListReachTheController_data() {
        QTest::addColumn<bool>("search");
        QTest::newRow("refresh page") << false;
        QTest::newRow("search page") << true;
    }

    void pullToRefreshAndEndOfListReachTheController() {
        QFETCH(bool, search);
        m_harness = std::make_unique<kmt::test::QmlHarness>();
        m_harness->window().resize(300, 460);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        std::unique_ptr<kmt::BaseRefreshController> owner;
        kmt::GadgetListModel<ModelRow>* model;
        const int* refreshes;
        const int* loads;
        if (search) {
            auto* c = new SearchRowsController;
            owner.reset(c);
            model = &c->model();
            refreshes = &c->refreshes;
            loads = &c->loads;
        } else {
            auto* c = new RefreshRowsController;
            owner.reset(c);
            model = &c->model();
            refreshes = &c->refreshes;
            loads = &c->loads;
        }
        model->replace(rows(0, 30));
        auto* page = qobject_cast<QQuickItem*>(
            m_harness->loadText(search ? searchListPage : refreshPage,
                                {{"controller", QVariant::fromValue<QObject*>(owner.get())}}));
        QVERIFY(page);
        QQuickItem* list = kmt::test::QmlHarness::findItem(page, "list");
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 30);

        // Drag the list down well past the pull distance and let go.
        const QPoint start = list->mapToScene(QPointF(150, 40)).toPoint();
        QTest::mousePress(&m_harness->window(), Qt::LeftButton, {}, start);
        for (int dy = 10; dy <= 250; dy += 10)
            QTest::mouseMove(&m_harness->window(), start + QPoint(0, dy), 10);
        QTest::mouseRelease(&m_harness->window(), Qt::LeftButton, {}, start + QPoint(0, 250), 10);
        QTRY_COMPARE(*refreshes, 1);
        QCOMPARE(*loads, 0);
        QTRY_COMPARE(list->property("contentY").toReal(), list->property("originY").toReal());

        // The end of the list loads the next rows.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height() +
                                          list->property("originY").toReal());
        QTRY_COMPARE(*loads, 1);
        QTRY_COMPARE(list->property("count").toInt(), 60);
        QCOMPARE(*refreshes, 1);
        KMT_VERIFY_QML_CLEAN(*m_harness);
        m_harness.reset(); // the page goes before its controller
    }
};

QTEST_MAIN(TestGadgetListModel)
#include "tst_gadget_list_model.moc"

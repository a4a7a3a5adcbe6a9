#include "kmt_feat_setting/feature/history_version/version_data.h"

#include <QStringList>
#include <QVariantMap>

namespace kmt::setting::VersionData {

namespace {

VersionModel v(const char* version, const char* date, QStringList lines) {
    return {QString::fromUtf8(version), QString::fromUtf8(date), lines.join(u'\n')};
}

QStringList l(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

} // namespace

const QList<VersionModel>& history() {
    static const QList<VersionModel> list = {
        v("2.11.1", "10/11/2023",
          l({"- Thêm mới chức năng Chương trình khuyến mãi", "- Phân quyền cho từng nhân viên",
             "- Cấu hình hiển thị cửa hàng"})),
        v("2.10.1", "25/10/2023", l({"Cập nhật sửa lỗi không sinh dòng chiết khấu khi tạo đơn, in đơn"})),
        v("2.9.3", "30/9/2023", l({"Sửa lỗi khi tạo nhanh khách hàng màn tạo đơn"})),
        v("2.9.2", "28/9/2023",
          l({"- Cập nhật lại chức năng giảm giá đơn.",
             "- Sửa lỗi không hiện kết nối máy in Bluetooth trên tablet"})),
        v("2.9.1", "18/9/2023",
          l({"- Cập nhật chức năng thông báo bếp.", "- Cập nhật giao diện mới.",
             "- Cập nhật chức năng thông báo."})),
        v("2.8.2", "21/8/2023",
          l({"- Sửa lỗi không tạo được khu vực bàn.", "- Giảm trừ thuế của sản phẩm bán kèm.",
             "- Sửa lỗi sai giá tiền khi cập nhật đơn hàng.", "- Sửa giao diện một số màn hình.",
             "- Cập nhật mẫu in đơn hàng."})),
        v("2.8.1", "12/8/2023",
          l({"- Thêm chức năng thẻ khách hàng, quản lý thẻ.", "- Thanh toán đơn hàng với thẻ, điểm tích lũy.",
             "- Thêm chức năng quản lý voucher, thanh toán đơn hàng với voucher"})),
        v("2.7.3", "20/7/2023",
          l({"- Thêm giảm trừ theo từng sản phẩm", "- Thêm thông tin người mua hàng", "- Bỏ loại thuế khác",
             "- Cho phép sửa nội dung giảm giá"})),
        v("2.7.2", "10/7/2023",
          l({"- Thêm giảm trừ theo từng sản phẩm.", "- Thêm thông tin người mua hàng", "- Bỏ loại thuế khác",
             "- Cho phép sửa nội dung giảm giá"})),
        v("2.7.1", "5/7/2023",
          l({"- Thêm chức năng Hủy đơn hàng", "- Tạo nhóm bán kèm, sản phẩm bán kèm",
             "- Tạo đơn có sản phẩm bán kèm", "- Giảm trừ thuế theo nghị định 44/2023/NĐ-CP"})),
        v("2.6.5", "22/6/2023", l({"- Cập nhật mẫu in lưu đơn", "- Sửa một số lỗi giao diện"})),
        v("2.6.1", "13/6/2023",
          l({"- Thêm chức năng Quản lý cửa hàng", "- Thêm tính năng quản lý Thu/chi",
             "- Cập nhật hình thức Đổi mật khẩu", "- Thêm chức năng Quên mật khẩu",
             "- Thêm tính năng Cảnh báo tồn kho",
             "- Báo cáo: Lợi nhuận theo sản phẩm, Tổng hợp tồn kho, Sản phẩm bán chạy",
             "- Cập nhật giao diện ứng dụng."})),
        v("2.5.3", "25/5/2023",
          l({"- Thêm tính năng mô tả đơn hàng", "- Thay đổi cơ chế nhập số lượng lẻ từ 0"})),
        v("2.5.2", "19/5/2023", l({"- Cập nhật Ghi chú đơn hàng", "- Sửa lỗi làm tròn thành tiền."})),
        v("2.5.1", "16/5/2023",
          l({"- Tạo đơn hàng với đơn vị tính chuyển đổi", "- Sửa lỗi tồn đọng",
             "- Sửa tồn kho, Cập nhật số lượng tồn kho với đơn vị tính chuyển đổi"})),
        v("2.0.2", "20/4/2023",
          l({"Cập nhật hình chức năng mới và sửa lỗi gặp phải ở phiên bản trước:",
             "- Chức năng sửa đơn hàng đối với đơn hàng chưa hoàn thành",
             "- Thêm Sổ kho, thông tin nhập/xuất kho", "- Thêm hình thức nhà cung cấp",
             "- Báo cáo Doanh thu, Lợi nhuận (Ước tính)", "- Quản lý máy in (đổi máy in, thu nhỏ mẫu in)",
             "- Thêm đơn vị tính chuyển đổi trong danh mục sản phẩm"})),
        v("2.0.1", "29/3/2023",
          l({"Thêm chức năng:", "- Thêm đơn vị tính.", "- Cho phép nhập số lượng, đơn giá thập phân.",
             "- Hiển thị thông tin kết nối hóa đơn điện tử.", "- Thêm cấu hình token-Mới tạo lập",
             "- Sửa bàn phím nhập thông tin tiền tệ.", "- Sửa lỗi tồn."})),
        v("2.0.0", "23/3/2023",
          l({"Cập nhật phiên bản mới với nhiều tính năng, hệ thống tập trung, đồng bộ giữa các công ty, hộ "
             "kinh doanh:",
             "- Quản lý đơn hàng", "- Hóa đơn điện tử", "- Tạo đơn hàng khi không có kết nối mạng",
             "- Quản lý bàn", "- Quản lý sản phẩm", "- Quản lý nhân viên"})),
        v("1.2.0", "20/2/2023",
          l({"Cập nhật hình thức in không bao gồm giờ đơn hàng.", "Thông báo cập nhật phiên bản mới."})),
        v("1.1.6", "16/2/2023",
          l({"Thêm chức năng sửa tiền thuế.", "Khôi phục dữ liệu đã đồng bộ tự động.",
             "Sửa lỗi nhập tài khoản ngân hàng."})),
        v("1.1.2", "7/2/2023", l({"Sửa lỗi thông báo hóa đơn điện tử"})),
        v("1.1.1", "16/1/2023", l({"Tối ưu đăng nhập hệ thống demo"})),
        v("1.1.0", "10/1/2023", l({"Cập nhật chức năng in bluetooth, sửa hóa đơn."})),
        v("1.0.5", "22/12/2022", l({"Cập nhật chức năng in qua bluetooth"})),
        v("1.0", "20/12/2022", {}),
    };
    return list;
}

QVariantList historyForPage() {
    QVariantList out;
    for (const VersionModel& m : history())
        out.append(QVariantMap{{QStringLiteral("version"), m.version},
                               {QStringLiteral("date"), m.date},
                               {QStringLiteral("content"), m.content}});
    return out;
}

} // namespace kmt::setting::VersionData

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>tallyra</name>
    <message id="bills_accept">
        <source>bills_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="bills_addNewBill">
        <source>bills_addNewBill</source>
        <translation>Thêm đơn mới</translation>
    </message>
    <message id="bills_all">
        <source>bills_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="bills_applyText">
        <source>bills_applyText</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="bills_april">
        <source>bills_april</source>
        <translation>Tháng 4</translation>
    </message>
    <message id="bills_august">
        <source>bills_august</source>
        <translation>Tháng 8</translation>
    </message>
    <message id="bills_banking">
        <source>bills_banking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="bills_billDetailTitle">
        <source>bills_billDetailTitle</source>
        <translation>Chi tiết đơn hàng</translation>
    </message>
    <message id="bills_billOfflineNote">
        <source>bills_billOfflineNote</source>
        <translation>Đơn này sẽ không thống kê ở mục Báo cáo</translation>
    </message>
    <message id="bills_billTitle">
        <source>bills_billTitle</source>
        <translation>Đơn hàng</translation>
    </message>
    <message id="bills_buyerDefault">
        <source>bills_buyerDefault</source>
        <translation>Khách lẻ</translation>
    </message>
    <message id="bills_cancel">
        <source>bills_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="bills_cancelBill">
        <source>bills_cancelBill</source>
        <translation>Hủy đơn hàng</translation>
    </message>
    <message id="bills_choiceTime">
        <source>bills_choiceTime</source>
        <translation>Chọn khoảng thời gian</translation>
    </message>
    <message id="bills_clickOrderToSeeDetail">
        <source>bills_clickOrderToSeeDetail</source>
        <translation>Nhấn vào đơn hàng để xem chi tiết</translation>
    </message>
    <message id="bills_complete">
        <source>bills_complete</source>
        <translation>Hoàn thành</translation>
    </message>
    <message id="bills_completeBill">
        <source>bills_completeBill</source>
        <translation>Hoàn thành đơn hàng</translation>
    </message>
    <message id="bills_completeInvoice">
        <source>bills_completeInvoice</source>
        <translation>Hoàn thành hoá đơn</translation>
    </message>
    <message id="bills_confirmPayment">
        <source>bills_confirmPayment</source>
        <translation>Xác nhận thanh toán</translation>
    </message>
    <message id="bills_cusPayLabel">
        <source>bills_cusPayLabel</source>
        <translation>Khách cần trả</translation>
    </message>
    <message id="bills_customerDebit">
        <source>bills_customerDebit</source>
        <translation>Khách còn nợ</translation>
    </message>
    <message id="bills_debited">
        <source>bills_debited</source>
        <translation>Đã ghi nợ</translation>
    </message>
    <message id="bills_debt">
        <source>bills_debt</source>
        <translation>Ghi nợ</translation>
    </message>
    <message id="bills_december">
        <source>bills_december</source>
        <translation>Tháng 12</translation>
    </message>
    <message id="bills_delete">
        <source>bills_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="bills_discount">
        <source>bills_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="bills_editBill">
        <source>bills_editBill</source>
        <translation>Sửa đơn hàng</translation>
    </message>
    <message id="bills_error">
        <source>bills_error</source>
        <translation>Lỗi</translation>
    </message>
    <message id="bills_errorDataOverload">
        <source>bills_errorDataOverload</source>
        <translation>Dữ liệu quá lớn</translation>
    </message>
    <message id="bills_errorEmail">
        <source>bills_errorEmail</source>
        <translation>Email không hợp lệ</translation>
    </message>
    <message id="bills_errorEmpty">
        <source>bills_errorEmpty</source>
        <translation> không được để trống!</translation>
    </message>
    <message id="bills_errorIdentityCard">
        <source>bills_errorIdentityCard</source>
        <translation>Căn cước công dân là số có 9-12 chữ số</translation>
    </message>
    <message id="bills_errorPhoneNumberType">
        <source>bills_errorPhoneNumberType</source>
        <translation>Số điện thoại là số có 10-20 chữ số</translation>
    </message>
    <message id="bills_errorTaxCodeCount">
        <source>bills_errorTaxCodeCount</source>
        <translation>Mã số thuế gồm 10-13 chữ số</translation>
    </message>
    <message id="bills_exchangeMoneyLabel">
        <source>bills_exchangeMoneyLabel</source>
        <translation>Tiền thừa</translation>
    </message>
    <message id="bills_february">
        <source>bills_february</source>
        <translation>Tháng 2</translation>
    </message>
    <message id="bills_filterBill">
        <source>bills_filterBill</source>
        <translation>Lọc đơn hàng</translation>
    </message>
    <message id="bills_filterInvoice">
        <source>bills_filterInvoice</source>
        <translation>Bộ lọc</translation>
    </message>
    <message id="bills_fromDateText">
        <source>bills_fromDateText</source>
        <translation>Từ ngày</translation>
    </message>
    <message id="bills_funs">
        <source>bills_funs</source>
        <translation>Nguồn tiền</translation>
    </message>
    <message id="bills_homeSyncWaring">
        <source>bills_homeSyncWaring</source>
        <translation>Bạn có @number đơn hàng chưa đồng bộ</translation>
    </message>
    <message id="bills_invoiceCreationInfoBuyerTitle">
        <source>bills_invoiceCreationInfoBuyerTitle</source>
        <translation>Thông tin người mua hàng</translation>
    </message>
    <message id="bills_invoiceStatusBillError">
        <source>bills_invoiceStatusBillError</source>
        <translation>Hoá đơn lỗi</translation>
    </message>
    <message id="bills_january">
        <source>bills_january</source>
        <translation>Tháng 1</translation>
    </message>
    <message id="bills_july">
        <source>bills_july</source>
        <translation>Tháng 7</translation>
    </message>
    <message id="bills_june">
        <source>bills_june</source>
        <translation>Tháng 6</translation>
    </message>
    <message id="bills_lastWeek">
        <source>bills_lastWeek</source>
        <translation>Tuần trước</translation>
    </message>
    <message id="bills_listBillOffline">
        <source>bills_listBillOffline</source>
        <translation>Danh sách đơn hàng ngoại tuyến</translation>
    </message>
    <message id="bills_listSuggestion">
        <source>bills_listSuggestion</source>
        <translation>Gợi ý</translation>
    </message>
    <message id="bills_logout">
        <source>bills_logout</source>
        <translation>Đăng xuất</translation>
    </message>
    <message id="bills_march">
        <source>bills_march</source>
        <translation>Tháng 3</translation>
    </message>
    <message id="bills_may">
        <source>bills_may</source>
        <translation>Tháng 5</translation>
    </message>
    <message id="bills_menu">
        <source>bills_menu</source>
        <translation>Thao tác</translation>
    </message>
    <message id="bills_money">
        <source>bills_money</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="bills_month">
        <source>bills_month</source>
        <translation>Tháng</translation>
    </message>
    <message id="bills_noOrderYet">
        <source>bills_noOrderYet</source>
        <translation>Không có đơn hàng nào</translation>
    </message>
    <message id="bills_notPaidFullBill">
        <source>bills_notPaidFullBill</source>
        <translation>Thanh toán một phần</translation>
    </message>
    <message id="bills_notSelectVAT">
        <source>bills_notSelectVAT</source>
        <translation>Chưa chọn thuế suất</translation>
    </message>
    <message id="bills_noteSyncBill">
        <source>bills_noteSyncBill</source>
        <translation>Đồng bộ đơn hàng hoàn tất</translation>
    </message>
    <message id="bills_november">
        <source>bills_november</source>
        <translation>Tháng 11</translation>
    </message>
    <message id="bills_october">
        <source>bills_october</source>
        <translation>Tháng 10</translation>
    </message>
    <message id="bills_optional">
        <source>bills_optional</source>
        <translation>Tùy chọn</translation>
    </message>
    <message id="bills_orderInfor">
        <source>bills_orderInfor</source>
        <translation>Thông tin đơn hàng</translation>
    </message>
    <message id="bills_paidBill">
        <source>bills_paidBill</source>
        <translation>Đã thanh toán</translation>
    </message>
    <message id="bills_pay">
        <source>bills_pay</source>
        <translation>Thanh toán</translation>
    </message>
    <message id="bills_percentSpace">
        <source>bills_percentSpace</source>
        <translation>%</translation>
    </message>
    <message id="bills_previewTaxAuthorityCode">
        <source>bills_previewTaxAuthorityCode</source>
        <translation>Mã Cơ quan Thuế</translation>
    </message>
    <message id="bills_processing">
        <source>bills_processing</source>
        <translation>Đang xử lý</translation>
    </message>
    <message id="bills_product">
        <source>bills_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="bills_quarter">
        <source>bills_quarter</source>
        <translation>Quý</translation>
    </message>
    <message id="bills_quarterFour">
        <source>bills_quarterFour</source>
        <translation>Quý 4</translation>
    </message>
    <message id="bills_quarterOne">
        <source>bills_quarterOne</source>
        <translation>Quý 1</translation>
    </message>
    <message id="bills_quarterThree">
        <source>bills_quarterThree</source>
        <translation>Quý 3</translation>
    </message>
    <message id="bills_quarterTwo">
        <source>bills_quarterTwo</source>
        <translation>Quý 2</translation>
    </message>
    <message id="bills_rePrint">
        <source>bills_rePrint</source>
        <translation>In lại</translation>
    </message>
    <message id="bills_reasonError">
        <source>bills_reasonError</source>
        <translation>Nguyên nhân: </translation>
    </message>
    <message id="bills_reasonErrorTax">
        <source>bills_reasonErrorTax</source>
        <translation>Nguyên nhân từ Cơ quan Thuế: </translation>
    </message>
    <message id="bills_recCusLabel">
        <source>bills_recCusLabel</source>
        <translation>Khách thanh toán</translation>
    </message>
    <message id="bills_removeFilterText">
        <source>bills_removeFilterText</source>
        <translation>Bỏ lọc</translation>
    </message>
    <message id="bills_saleBillLabel">
        <source>bills_saleBillLabel</source>
        <translation>Tổng tiền giảm giá</translation>
    </message>
    <message id="bills_september">
        <source>bills_september</source>
        <translation>Tháng 9</translation>
    </message>
    <message id="bills_settingCusAmount">
        <source>bills_settingCusAmount</source>
        <translation>Khách trả</translation>
    </message>
    <message id="bills_settingCusAmountNull">
        <source>bills_settingCusAmountNull</source>
        <translation>Vui lòng nhập số tiền khách trả</translation>
    </message>
    <message id="bills_suggestion">
        <source>bills_suggestion</source>
        <translation>Gợi ý</translation>
    </message>
    <message id="bills_thisMonth">
        <source>bills_thisMonth</source>
        <translation>Tháng này</translation>
    </message>
    <message id="bills_thisWeek">
        <source>bills_thisWeek</source>
        <translation>Tuần này</translation>
    </message>
    <message id="bills_thisYear">
        <source>bills_thisYear</source>
        <translation>Năm nay</translation>
    </message>
    <message id="bills_timeText">
        <source>bills_timeText</source>
        <translation>Thời gian</translation>
    </message>
    <message id="bills_timeTextHour">
        <source>bills_timeTextHour</source>
        <translation>Giờ</translation>
    </message>
    <message id="bills_toDateText">
        <source>bills_toDateText</source>
        <translation>Đến ngày</translation>
    </message>
    <message id="bills_today">
        <source>bills_today</source>
        <translation>Hôm nay</translation>
    </message>
    <message id="bills_total">
        <source>bills_total</source>
        <translation>Tổng</translation>
    </message>
    <message id="bills_totalBill">
        <source>bills_totalBill</source>
        <translation>Tổng số</translation>
    </message>
    <message id="bills_totalPay">
        <source>bills_totalPay</source>
        <translation>Tổng tiền</translation>
    </message>
    <message id="bills_updateOrderSuccess">
        <source>bills_updateOrderSuccess</source>
        <translation>Cập nhật đơn hàng thành công!</translation>
    </message>
    <message id="bills_returnOrderSuccess">
        <source>bills_returnOrderSuccess</source>
        <translation>Trả hàng thành công!</translation>
    </message>
    <message id="bills_vat">
        <source>bills_vat</source>
        <translation>Thuế GTGT</translation>
    </message>
    <message id="bills_vatBillLabel">
        <source>bills_vatBillLabel</source>
        <translation>Tổng tiền thuế</translation>
    </message>
    <message id="bills_viewDetail">
        <source>bills_viewDetail</source>
        <translation>Xem chi tiết</translation>
    </message>
    <message id="bills_vnd">
        <source>bills_vnd</source>
        <translation> ₫</translation>
    </message>
    <message id="bills_wholeYear">
        <source>bills_wholeYear</source>
        <translation>Cả năm</translation>
    </message>
    <message id="bills_zaloLink">
        <source>bills_zaloLink</source>
        <translation>@SUPPORT_CHAT_URL@</translation>
    </message>
    <message id="bills_textDivider">
        <source>bills_textDivider</source>
        <translation> -</translation>
    </message>
    <message id="bills_status">
        <source>bills_status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="bills_description">
        <source>bills_description</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="bills_synced">
        <source>bills_synced</source>
        <translation>Đã đồng bộ</translation>
    </message>
    <message id="bills_sync">
        <source>bills_sync</source>
        <translation>Đồng bộ</translation>
    </message>
    <message id="bills_syncAll">
        <source>bills_syncAll</source>
        <translation>Đồng bộ tất cả</translation>
    </message>
    <message id="bills_billOfflineTitle">
        <source>bills_billOfflineTitle</source>
        <translation>Đơn hàng ngoại tuyến</translation>
    </message>
    <message id="bills_billNotSyncTitle">
        <source>bills_billNotSyncTitle</source>
        <translation>Đơn chưa đồng bộ</translation>
    </message>
    <message id="bills_unPaid">
        <source>bills_unPaid</source>
        <translation>Chưa thanh toán</translation>
    </message>
    <message id="bills_update">
        <source>bills_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="bills_refund">
        <source>bills_refund</source>
        <translation>Hoàn tiền</translation>
    </message>
    <message id="bills_confirmRefund">
        <source>bills_confirmRefund</source>
        <translation>Xác nhận hoàn tiền</translation>
    </message>
    <message id="bills_confirmGiveBackProduct">
        <source>bills_confirmGiveBackProduct</source>
        <translation>Xác nhận trả hàng</translation>
    </message>
    <message id="bills_notifyKitchenSuccess">
        <source>bills_notifyKitchenSuccess</source>
        <translation>Thông báo bếp thành công</translation>
    </message>
    <message id="bills_returnProduct">
        <source>bills_returnProduct</source>
        <translation>Trả hàng</translation>
    </message>
    <message id="bills_returnReason">
        <source>bills_returnReason</source>
        <translation>Lý do trả hàng</translation>
    </message>
    <message id="bills_returnQuantity">
        <source>bills_returnQuantity</source>
        <translation>Số lượng trả</translation>
    </message>
    <message id="bills_returnPromotionProduct">
        <source>bills_returnPromotionProduct</source>
        <translation>Trả hàng khuyến mại</translation>
    </message>
    <message id="login_ACCOUNT_NOT_ACTIVE">
        <source>login_ACCOUNT_NOT_ACTIVE</source>
        <translation>ACCOUNT_NOT_ACTIVE</translation>
    </message>
    <message id="login_COMPANY_NOT_FOUND">
        <source>login_COMPANY_NOT_FOUND</source>
        <translation>COMPANY_NOT_FOUND</translation>
    </message>
    <message id="login_PASSWORD_INVALID">
        <source>login_PASSWORD_INVALID</source>
        <translation>PASSWORD_INVALID</translation>
    </message>
    <message id="login_USER_NOT_FOUND">
        <source>login_USER_NOT_FOUND</source>
        <translation>USER_NOT_FOUND</translation>
    </message>
    <message id="login_account">
        <source>login_account</source>
        <translation>Tài khoản</translation>
    </message>
    <message id="login_companyNotFound">
        <source>login_companyNotFound</source>
        <translation>Không tìm thấy công ty</translation>
    </message>
    <message id="login_continueLogin">
        <source>login_continueLogin</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="login_errorLoginFailed">
        <source>login_errorLoginFailed</source>
        <translation>Đăng nhập không thành công, vui lòng thử lại</translation>
    </message>
    <message id="login_errorPassword">
        <source>login_errorPassword</source>
        <translation>Mật khẩu phải từ 6 đến 50 ký tự</translation>
    </message>
    <message id="login_errorUserName">
        <source>login_errorUserName</source>
        <translation>Tên đăng nhập không được để trống</translation>
    </message>
    <message id="login_facebook">
        <source>login_facebook</source>
        <translation>Group</translation>
    </message>
    <message id="login_fbLink">
        <source>login_fbLink</source>
        <translation>@SUPPORT_COMMUNITY_URL@</translation>
    </message>
    <message id="login_hotline">
        <source>login_hotline</source>
        <translation>Hotline</translation>
    </message>
    <message id="login_hotlineLink">
        <source>login_hotlineLink</source>
        <translation>@SUPPORT_HOTLINE_URL@</translation>
    </message>
    <message id="login_loginBtn">
        <source>login_loginBtn</source>
        <translation>Đăng nhập</translation>
    </message>
    <message id="login_loginChangeUser">
        <source>login_loginChangeUser</source>
        <translation>Đổi tài khoản</translation>
    </message>
    <message id="login_loginChangeUserHelp">
        <source>login_loginChangeUserHelp</source>
        <translation>Bạn có chắc chắn muốn đổi sang tài khoản khác?</translation>
    </message>
    <message id="login_loginPasswordNotCorrect">
        <source>login_loginPasswordNotCorrect</source>
        <translation>Tên đăng nhập hoặc mật khẩu không chính xác</translation>
    </message>
    <message id="login_password">
        <source>login_password</source>
        <translation>Mật khẩu</translation>
    </message>
    <message id="login_selectCompany">
        <source>login_selectCompany</source>
        <translation>Chọn công ty</translation>
    </message>
    <message id="login_userNotActive">
        <source>login_userNotActive</source>
        <translation>Tài khoản chưa được kích hoạt</translation>
    </message>
    <message id="login_userNotFound">
        <source>login_userNotFound</source>
        <translation>Tài khoản không tồn tại</translation>
    </message>
    <message id="login_zalo">
        <source>login_zalo</source>
        <translation>Zalo</translation>
    </message>
    <message id="login_zaloLink">
        <source>login_zaloLink</source>
        <translation>@SUPPORT_CHAT_URL@</translation>
    </message>
    <message id="login_downloadApp">
        <source>login_downloadApp</source>
        <translation>Tải App Mobile ứng dụng Tallyra trên điện thoại</translation>
    </message>
    <message id="login_copyRight">
        <source>login_copyRight</source>
        <translation>© Bản quyền thuộc về Tallyra</translation>
    </message>
    <message id="login_biometricReason">
        <source>login_biometricReason</source>
        <translation>Xác thực để đăng nhập vào Tallyra</translation>
    </message>
    <message id="login_noAccount">
        <source>login_noAccount</source>
        <translation>Bạn chưa có tài khoản?</translation>
    </message>
    <message id="login_register">
        <source>login_register</source>
        <translation>Đăng ký ngay</translation>
    </message>
    <message id="login_userName">
        <source>login_userName</source>
        <translation>Họ và tên</translation>
    </message>
    <message id="login_storeName">
        <source>login_storeName</source>
        <translation>Tên cửa hàng</translation>
    </message>
    <message id="login_taxCode">
        <source>login_taxCode</source>
        <translation>Mã số thuế</translation>
    </message>
    <message id="login_email">
        <source>login_email</source>
        <translation>Email</translation>
    </message>
    <message id="login_phone">
        <source>login_phone</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="login_hintUserName">
        <source>login_hintUserName</source>
        <translation>Ví dụ: Nguyễn Văn A</translation>
    </message>
    <message id="login_hintStoreName">
        <source>login_hintStoreName</source>
        <translation>Ví dụ: Cửa hàng thức uống</translation>
    </message>
    <message id="login_hintTaxCode">
        <source>login_hintTaxCode</source>
        <translation>Ví dụ: 0101234567</translation>
    </message>
    <message id="login_hintEmail">
        <source>login_hintEmail</source>
        <translation>Ví dụ: tencuahang@gmail.com</translation>
    </message>
    <message id="login_hintPhone">
        <source>login_hintPhone</source>
        <translation>Ví dụ: 0912345678</translation>
    </message>
    <message id="login_registerTitle">
        <source>login_registerTitle</source>
        <translation>Đăng ký tài khoản</translation>
    </message>
    <message id="login_mobilephoneValidator">
        <source>login_mobilephoneValidator</source>
        <translation>Số điện thoại không hợp lệ</translation>
    </message>
    <message id="login_registerSuccess">
        <source>login_registerSuccess</source>
        <translation>Đăng ký thành công</translation>
    </message>
    <message id="login_otpWillSend">
        <source>login_otpWillSend</source>
        <translation>Tên đăng nhập và mật khẩu đã được gửi về SĐT hoặc Email của bạn!</translation>
    </message>
    <message id="login_otpTooManyTimes">
        <source>login_otpTooManyTimes</source>
        <translation>Đã vượt quá số lần nhận OTP. Quý khách vui lòng thử lại sau 30 phút.</translation>
    </message>
    <message id="order_acceptOrder">
        <source>order_acceptOrder</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="order_addDiscount">
        <source>order_addDiscount</source>
        <translation>Thêm giảm giá</translation>
    </message>
    <message id="order_addProd">
        <source>order_addProd</source>
        <translation>Thêm sản phẩm</translation>
    </message>
    <message id="order_back">
        <source>order_back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="order_banking">
        <source>order_banking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="order_buyerDefaultOrder">
        <source>order_buyerDefaultOrder</source>
        <translation>Khách lẻ</translation>
    </message>
    <message id="order_cancel">
        <source>order_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="order_cancelOrder">
        <source>order_cancelOrder</source>
        <translation>Hủy đơn hàng</translation>
    </message>
    <message id="order_changeCustomer">
        <source>order_changeCustomer</source>
        <translation>Đổi khách</translation>
    </message>
    <message id="order_changeVatAmount">
        <source>order_changeVatAmount</source>
        <translation>Sửa tiền thuế</translation>
    </message>
    <message id="order_checkBackOrder">
        <source>order_checkBackOrder</source>
        <translation>Đơn hàng chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="order_codeCustomerOrder">
        <source>order_codeCustomerOrder</source>
        <translation>Mã khách hàng</translation>
    </message>
    <message id="order_configContinue">
        <source>order_configContinue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="order_confirmOrder">
        <source>order_confirmOrder</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="order_confirmPaymentOrder">
        <source>order_confirmPaymentOrder</source>
        <translation>Xác nhận thanh toán</translation>
    </message>
    <message id="order_createNewBill">
        <source>order_createNewBill</source>
        <translation>Tạo đơn mới</translation>
    </message>
    <message id="order_createOrder">
        <source>order_createOrder</source>
        <translation>tạo đơn</translation>
    </message>
    <message id="order_createOrderSell">
        <source>order_createOrderSell</source>
        <translation>Tạo đơn hàng</translation>
    </message>
    <message id="order_createOrderSuccess">
        <source>order_createOrderSuccess</source>
        <translation>Tạo đơn hàng thành công</translation>
    </message>
    <message id="order_customerBank">
        <source>order_customerBank</source>
        <translation>Khách trả</translation>
    </message>
    <message id="order_customerInfoOrder">
        <source>order_customerInfoOrder</source>
        <translation>Thông tin khách hàng</translation>
    </message>
    <message id="order_customerOrder">
        <source>order_customerOrder</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="order_dateCreate">
        <source>order_dateCreate</source>
        <translation>Ngày tạo</translation>
    </message>
    <message id="order_deliveryType">
        <source>order_deliveryType</source>
        <translation>Hình thức giao hàng</translation>
    </message>
    <message id="order_discount">
        <source>order_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="order_doneOrder">
        <source>order_doneOrder</source>
        <translation>Hoàn thành</translation>
    </message>
    <message id="order_editOrderSuccess">
        <source>order_editOrderSuccess</source>
        <translation>Sửa đơn hàng thành công!</translation>
    </message>
    <message id="order_empty">
        <source>order_empty</source>
        <translation>Trống</translation>
    </message>
    <message id="order_errorPlatformVersion">
        <source>order_errorPlatformVersion</source>
        <translation>Phiên bản hệ điều hành không hỗ trợ tính năng này</translation>
    </message>
    <message id="order_errorScanBarcode">
        <source>order_errorScanBarcode</source>
        <translation>Không quét được mã vạch, vui lòng thử lại</translation>
    </message>
    <message id="order_esc">
        <source>order_esc</source>
        <translation>Thoát</translation>
    </message>
    <message id="order_exchangeMoney">
        <source>order_exchangeMoney</source>
        <translation>Tiền thừa</translation>
    </message>
    <message id="order_filter">
        <source>order_filter</source>
        <translation>Lọc</translation>
    </message>
    <message id="order_finalMoney">
        <source>order_finalMoney</source>
        <translation>Tổng tiền thanh toán</translation>
    </message>
    <message id="order_funs">
        <source>order_funs</source>
        <translation>Nguồn tiền</translation>
    </message>
    <message id="order_hintSearch">
        <source>order_hintSearch</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message id="order_home">
        <source>order_home</source>
        <translation>Trang chủ</translation>
    </message>
    <message id="order_inPrice">
        <source>order_inPrice</source>
        <translation>Giá nhập</translation>
    </message>
    <message id="order_inputVAT">
        <source>order_inputVAT</source>
        <translation>Nhập thuế suất (%)</translation>
    </message>
    <message id="order_lineColor">
        <source>order_lineColor</source>
        <translation>#ff6666</translation>
    </message>
    <message id="order_listProd">
        <source>order_listProd</source>
        <translation>Danh sách sản phẩm</translation>
    </message>
    <message id="order_listProdEmpty">
        <source>order_listProdEmpty</source>
        <translation>Chưa có sản phẩm nào</translation>
    </message>
    <message id="order_messageCreateOrder">
        <source>order_messageCreateOrder</source>
        <translation>Thông tin đơn hàng sẽ không được lưu khi dừng tạo đơn hàng. Bạn có chắc chắn rằng muốn thực hiện?</translation>
    </message>
    <message id="order_messageOrderNoValue">
        <source>order_messageOrderNoValue</source>
        <translation>Đơn hàng chưa có giá trị [Tổng tiền hàng]. Bạn có muốn tiếp tục @save không?</translation>
    </message>
    <message id="order_moneyReceive">
        <source>order_moneyReceive</source>
        <translation>Tiền khách đưa</translation>
    </message>
    <message id="order_nameCustomerOrder">
        <source>order_nameCustomerOrder</source>
        <translation>Tên khách hàng</translation>
    </message>
    <message id="order_nameCustomerValidate">
        <source>order_nameCustomerValidate</source>
        <translation>Tên khách hàng không được để trống</translation>
    </message>
    <message id="order_nameProd">
        <source>order_nameProd</source>
        <translation>Tên sản phẩm</translation>
    </message>
    <message id="order_noTableSelected">
        <source>order_noTableSelected</source>
        <translation>Chưa có bàn được chọn</translation>
    </message>
    <message id="order_noteCustomer">
        <source>order_noteCustomer</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="order_noteListProd">
        <source>order_noteListProd</source>
        <translation>Danh sách sản phẩm không được để trống</translation>
    </message>
    <message id="order_notificationCreateOrder">
        <source>order_notificationCreateOrder</source>
        <translation>Xác nhận dừng tạo đơn hàng?</translation>
    </message>
    <message id="order_orderDebt">
        <source>order_orderDebt</source>
        <translation>Ghi nợ</translation>
    </message>
    <message id="order_outPrice">
        <source>order_outPrice</source>
        <translation>Giá bán</translation>
    </message>
    <message id="order_payOrder">
        <source>order_payOrder</source>
        <translation>Thanh toán</translation>
    </message>
    <message id="order_paymentDetailOrder">
        <source>order_paymentDetailOrder</source>
        <translation>Chi tiết thanh toán</translation>
    </message>
    <message id="order_paymentMethodValidate">
        <source>order_paymentMethodValidate</source>
        <translation>Phương thức thanh toán không được để trống!</translation>
    </message>
    <message id="order_percentSpace">
        <source>order_percentSpace</source>
        <translation>%</translation>
    </message>
    <message id="order_phoneCustomerOrder">
        <source>order_phoneCustomerOrder</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="order_price">
        <source>order_price</source>
        <translation>Đơn giá</translation>
    </message>
    <message id="order_productGroup">
        <source>order_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="order_productOrder">
        <source>order_productOrder</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="order_provisionalOrder">
        <source>order_provisionalOrder</source>
        <translation>Tạm tính</translation>
    </message>
    <message id="order_quantityProd">
        <source>order_quantityProd</source>
        <translation>Số lượng</translation>
    </message>
    <message id="order_refuseOrder">
        <source>order_refuseOrder</source>
        <translation>Từ chối</translation>
    </message>
    <message id="order_remain">
        <source>order_remain</source>
        <translation>Còn: </translation>
    </message>
    <message id="order_resultSearch">
        <source>order_resultSearch</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="order_saleOrder">
        <source>order_saleOrder</source>
        <translation>Giảm giá đơn hàng</translation>
    </message>
    <message id="order_saveOrder">
        <source>order_saveOrder</source>
        <translation>Lưu đơn</translation>
    </message>
    <message id="order_saveOrderSuccess">
        <source>order_saveOrderSuccess</source>
        <translation>Lưu đơn hàng thành công</translation>
    </message>
    <message id="order_scanBarcode">
        <source>order_scanBarcode</source>
        <translation>Quét mã vạch</translation>
    </message>
    <message id="order_scanProductEmpty">
        <source>order_scanProductEmpty</source>
        <translation>Bạn chưa có sản phẩm nào
Quét mã và thêm sản phẩm ngay!</translation>
    </message>
    <message id="order_seeMore">
        <source>order_seeMore</source>
        <translation>Xem thêm</translation>
    </message>
    <message id="order_selectCustommer">
        <source>order_selectCustommer</source>
        <translation>Chọn khách hàng</translation>
    </message>
    <message id="order_selectTable">
        <source>order_selectTable</source>
        <translation>Chọn bàn</translation>
    </message>
    <message id="order_selectVAT">
        <source>order_selectVAT</source>
        <translation>Chọn giá trị thuế</translation>
    </message>
    <message id="order_sell">
        <source>order_sell</source>
        <translation>Bán hàng</translation>
    </message>
    <message id="order_tableEmpty">
        <source>order_tableEmpty</source>
        <translation>Không có bàn được chọn</translation>
    </message>
    <message id="order_tax">
        <source>order_tax</source>
        <translation>Thuế</translation>
    </message>
    <message id="order_taxCodeCustomerOrder">
        <source>order_taxCodeCustomerOrder</source>
        <translation>Mã số thuế</translation>
    </message>
    <message id="order_taxDiscount">
        <source>order_taxDiscount</source>
        <translation>Giảm trừ thuế GTGT</translation>
    </message>
    <message id="order_taxMoney">
        <source>order_taxMoney</source>
        <translation>Tiền thuế</translation>
    </message>
    <message id="order_taxMoneyIsNotEmpty">
        <source>order_taxMoneyIsNotEmpty</source>
        <translation>Tiền thuế không được để trống</translation>
    </message>
    <message id="order_taxProduct">
        <source>order_taxProduct</source>
        <translation>Thuế sản phẩm</translation>
    </message>
    <message id="order_titleEditProduct">
        <source>order_titleEditProduct</source>
        <translation>Chi tiết sản phẩm</translation>
    </message>
    <message id="order_titleOrder">
        <source>order_titleOrder</source>
        <translation>Đơn hàng</translation>
    </message>
    <message id="order_total">
        <source>order_total</source>
        <translation>Tổng</translation>
    </message>
    <message id="order_totalPayOrder">
        <source>order_totalPayOrder</source>
        <translation>Tổng thanh toán</translation>
    </message>
    <message id="order_totalPreTax">
        <source>order_totalPreTax</source>
        <translation>Tổng tiền trước thuế</translation>
    </message>
    <message id="order_totalPrice">
        <source>order_totalPrice</source>
        <translation>Thành tiền</translation>
    </message>
    <message id="order_totalVatOrder">
        <source>order_totalVatOrder</source>
        <translation>Tổng tiền thuế</translation>
    </message>
    <message id="order_unit">
        <source>order_unit</source>
        <translation>Đơn vị</translation>
    </message>
    <message id="order_update">
        <source>order_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="order_updateOrderSell">
        <source>order_updateOrderSell</source>
        <translation>Chỉnh sửa đơn hàng</translation>
    </message>
    <message id="order_value">
        <source>order_value</source>
        <translation>Giá trị</translation>
    </message>
    <message id="order_vat">
        <source>order_vat</source>
        <translation>Thuế GTGT</translation>
    </message>
    <message id="order_vatIncluded">
        <source>order_vatIncluded</source>
        <translation>Đã bao gồm thuế</translation>
    </message>
    <message id="order_vatTitle">
        <source>order_vatTitle</source>
        <translation>Thuế suất</translation>
    </message>
    <message id="order_vnd">
        <source>order_vnd</source>
        <translation> ₫</translation>
    </message>
    <message id="order_wholeSalePrice">
        <source>order_wholeSalePrice</source>
        <translation>Giá bán buôn</translation>
    </message>
    <message id="order_hintDescription">
        <source>order_hintDescription</source>
        <translation>Ghi chú đơn hàng</translation>
    </message>
    <message id="order_description">
        <source>order_description</source>
        <translation>Diễn giải</translation>
    </message>
    <message id="order_listOrderEmpty">
        <source>order_listOrderEmpty</source>
        <translation>Đơn hàng của bạn chưa có sản phẩm nào!</translation>
    </message>
    <message id="order_selectProd">
        <source>order_selectProd</source>
        <translation>Chọn sản phẩm</translation>
    </message>
    <message id="order_invoiceDetailTitle">
        <source>order_invoiceDetailTitle</source>
        <translation>Chi tiết hoá đơn</translation>
    </message>
    <message id="order_updateStatusSuccess">
        <source>order_updateStatusSuccess</source>
        <translation>Cập nhật trạng thái thành công!</translation>
    </message>
    <message id="order_cancelSuccess">
        <source>order_cancelSuccess</source>
        <translation>Huỷ đơn hàng thành công!</translation>
    </message>
    <message id="order_notRefund">
        <source>order_notRefund</source>
        <translation>Không hoàn tiền</translation>
    </message>
    <message id="order_refunded">
        <source>order_refunded</source>
        <translation>Đã hoàn tiền</translation>
    </message>
    <message id="order_topping">
        <source>order_topping</source>
        <translation>Bán kèm</translation>
    </message>
    <message id="order_toppingAmount">
        <source>order_toppingAmount</source>
        <translation>Tổng tiền bán kèm</translation>
    </message>
    <message id="order_warningCancelInvoice">
        <source>order_warningCancelInvoice</source>
        <translation>Hủy đơn hàng đồng thời hủy hóa đơn đã phát hành. Bạn vui lòng làm thông báo sai sót trên trang web Hóa đơn điện tử!</translation>
    </message>
    <message id="order_showPopupCancelBill">
        <source>order_showPopupCancelBill</source>
        <translation>Bạn có chắc chắn huỷ đơn hàng này?</translation>
    </message>
    <message id="order_showPopupDoneBill">
        <source>order_showPopupDoneBill</source>
        <translation>Bạn có chắc chắn muốn hoàn thành đơn hàng này?</translation>
    </message>
    <message id="order_saveToCategoryProduct">
        <source>order_saveToCategoryProduct</source>
        <translation>Lưu vào danh mục sản phẩm</translation>
    </message>
    <message id="order_discountVatTitile">
        <source>order_discountVatTitile</source>
        <translation>Giảm trừ thuế (%)</translation>
    </message>
    <message id="order_discountVatTotal">
        <source>order_discountVatTotal</source>
        <translation>Tổng tiền giảm trừ</translation>
    </message>
    <message id="order_discountVatNote">
        <source>order_discountVatNote</source>
        <translation>Lưu ý: Kiểm tra lại dữ liệu tiền giảm trừ và tổng tiền thanh toán trước khi lưu hóa đơn</translation>
    </message>
    <message id="order_taxReductionNote">
        <source>order_taxReductionNote</source>
        <translation>Đã giảm @discountAmount đồng tương ứng 20% mức tỷ lệ % để tính thuế giá trị gia tăng theo Nghị quyết số 101/2023/QH15</translation>
    </message>
    <message id="order_discountVatResult">
        <source>order_discountVatResult</source>
        <translation>Kết quả giảm trừ:</translation>
    </message>
    <message id="order_discountVatDetail">
        <source>order_discountVatDetail</source>
        <translation>Giảm trừ thuế</translation>
    </message>
    <message id="order_obligatory">
        <source>order_obligatory</source>
        <translation>(Bắt buộc)</translation>
    </message>
    <message id="order_optional">
        <source>order_optional</source>
        <translation>Không bắt buộc</translation>
    </message>
    <message id="order_addToCart">
        <source>order_addToCart</source>
        <translation>Thêm vào giỏ</translation>
    </message>
    <message id="order_addMoreProuct">
        <source>order_addMoreProuct</source>
        <translation>Chọn tuỳ chỉnh khác</translation>
    </message>
    <message id="order_listEmpty">
        <source>order_listEmpty</source>
        <translation>Danh sách đơn hàng trống!</translation>
    </message>
    <message id="order_primaryToppingEmpty">
        <source>order_primaryToppingEmpty</source>
        <translation>Bạn chưa chọn nhóm bán kèm bắt buộc!</translation>
    </message>
    <message id="order_asyncError">
        <source>order_asyncError</source>
        <translation>Đồng bộ lỗi</translation>
    </message>
    <message id="order_notAsync">
        <source>order_notAsync</source>
        <translation>Chưa đồng bộ</translation>
    </message>
    <message id="order_buyer">
        <source>order_buyer</source>
        <translation>Người mua</translation>
    </message>
    <message id="order_buyerName">
        <source>order_buyerName</source>
        <translation>Tên người mua hàng</translation>
    </message>
    <message id="order_inputMoney">
        <source>order_inputMoney</source>
        <translation>Nhập số tiền</translation>
    </message>
    <message id="order_discountContent">
        <source>order_discountContent</source>
        <translation>Nội dung giảm giá</translation>
    </message>
    <message id="order_orderDiscount">
        <source>order_orderDiscount</source>
        <translation>Giảm giá đơn hàng</translation>
    </message>
    <message id="order_paymentByCard">
        <source>order_paymentByCard</source>
        <translation>Thanh toán qua thẻ</translation>
    </message>
    <message id="order_moneyPaymentByCard">
        <source>order_moneyPaymentByCard</source>
        <translation>Tiền thanh toán qua thẻ</translation>
    </message>
    <message id="order_inputPaymentOther">
        <source>order_inputPaymentOther</source>
        <translation>Nhập phương thức thanh toán khác</translation>
    </message>
    <message id="order_rankCard">
        <source>order_rankCard</source>
        <translation>Hạng thẻ</translation>
    </message>
    <message id="order_accumulatedPoint">
        <source>order_accumulatedPoint</source>
        <translation>Điểm tích luỹ</translation>
    </message>
    <message id="order_exchangePoint">
        <source>order_exchangePoint</source>
        <translation>Quy đổi điểm</translation>
    </message>
    <message id="order_cardMoney">
        <source>order_cardMoney</source>
        <translation>Tiền trong thẻ</translation>
    </message>
    <message id="order_point">
        <source>order_point</source>
        <translation>Điểm</translation>
    </message>
    <message id="order_levelExchange">
        <source>order_levelExchange</source>
        <translation>Mức quy đổi</translation>
    </message>
    <message id="order_equivalent">
        <source>order_equivalent</source>
        <translation>1 điểm tương đương</translation>
    </message>
    <message id="order_moneyExchange">
        <source>order_moneyExchange</source>
        <translation>Tiền quy đổi</translation>
    </message>
    <message id="order_pointExchange">
        <source>order_pointExchange</source>
        <translation>Điểm quy đổi</translation>
    </message>
    <message id="order_pointExchangeSuccess">
        <source>order_pointExchangeSuccess</source>
        <translation>Quy đổi điểm thành công!</translation>
    </message>
    <message id="order_promotion">
        <source>order_promotion</source>
        <translation>Khuyến mại</translation>
    </message>
    <message id="order_promoCode">
        <source>order_promoCode</source>
        <translation>Mã khuyến mại</translation>
    </message>
    <message id="order_selectPromo">
        <source>order_selectPromo</source>
        <translation>Chọn khuyến mại</translation>
    </message>
    <message id="order_expiry">
        <source>order_expiry</source>
        <translation>HSD</translation>
    </message>
    <message id="order_voucherEmpty">
        <source>order_voucherEmpty</source>
        <translation>Bạn chưa có khuyến mại nào!</translation>
    </message>
    <message id="order_applyVoucher">
        <source>order_applyVoucher</source>
        <translation>Đã áp dụng:</translation>
    </message>
    <message id="order_totalAmountVoucher">
        <source>order_totalAmountVoucher</source>
        <translation>Tổng tiền Voucher giảm giá</translation>
    </message>
    <message id="order_validatePoint">
        <source>order_validatePoint</source>
        <translation>Số tiền quy đổi phải lớn hơn 0</translation>
    </message>
    <message id="order_confirmExChangePoint">
        <source>order_confirmExChangePoint</source>
        <translation>Xác nhận quy đổi điểm</translation>
    </message>
    <message id="order_notificationCard">
        <source>order_notificationCard</source>
        <translation>Thẻ [ @cardName ] không tồn tại chính sách. Bạn có chắc chắn muốn quy đổi điểm không?</translation>
    </message>
    <message id="order_served">
        <source>order_served</source>
        <translation>Đã cung ứng</translation>
    </message>
    <message id="order_processed">
        <source>order_processed</source>
        <translation>Đã chế biến</translation>
    </message>
    <message id="order_confirmCancel">
        <source>order_confirmCancel</source>
        <translation>Xác nhận huỷ</translation>
    </message>
    <message id="order_areYouSureToCancel">
        <source>order_areYouSureToCancel</source>
        <translation>Bạn có chắc muốn huỷ</translation>
    </message>
    <message id="order_quantityToCancel">
        <source>order_quantityToCancel</source>
        <translation>Số lượng muốn huỷ</translation>
    </message>
    <message id="order_sure">
        <source>order_sure</source>
        <translation>Chắc chắn</translation>
    </message>
    <message id="order_voucherError">
        <source>order_voucherError</source>
        <translation>Voucher lỗi</translation>
    </message>
    <message id="order_cannot_cancel_delivered">
        <source>order_cannot_cancel_delivered</source>
        <translation>Không thể hủy món đã cung ứng</translation>
    </message>
    <message id="order_warningNotApplyPromotion">
        <source>order_warningNotApplyPromotion</source>
        <translation>Đơn hàng đã hủy số tiền khuyến mại là @amount</translation>
    </message>
    <message id="order_notSelectProduct">
        <source>order_notSelectProduct</source>
        <translation>Bạn chưa chọn sản phẩm khuyến mại</translation>
    </message>
    <message id="order_promotionLabel">
        <source>order_promotionLabel</source>
        <translation>KM</translation>
    </message>
    <message id="order_messageSwitchVoucherType">
        <source>order_messageSwitchVoucherType</source>
        <translation>Mỗi đơn hàng chỉ được áp dụng một chương trình khuyến mại, ấn tiếp tục đơn hàng sẽ tự động huỷ chương trình khuyến mại trước đó. Bạn có muốn tiếp tục?</translation>
    </message>
    <message id="order_voucherExpired">
        <source>order_voucherExpired</source>
        <translation>đã hết hạn</translation>
    </message>
    <message id="order_messageMaxPromotion">
        <source>order_messageMaxPromotion</source>
        <translation>Sản phẩm '@productName' vượt quá số lượng tặng cho phép!</translation>
    </message>
    <message id="order_selectPromotion">
        <source>order_selectPromotion</source>
        <translation>Chọn sản phẩm khuyến mại</translation>
    </message>
    <message id="customer_add">
        <source>customer_add</source>
        <translation>Thêm</translation>
    </message>
    <message id="customer_addCustomer">
        <source>customer_addCustomer</source>
        <translation>Thêm khách hàng</translation>
    </message>
    <message id="customer_addSupplier">
        <source>customer_addSupplier</source>
        <translation>Thêm nhà cung cấp</translation>
    </message>
    <message id="customer_all">
        <source>customer_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="customer_bothCustomerAndSupplier">
        <source>customer_bothCustomerAndSupplier</source>
        <translation>Khách hàng và nhà cung cấp</translation>
    </message>
    <message id="customer_confirmCustomer">
        <source>customer_confirmCustomer</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="customer_customer">
        <source>customer_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="customer_customerCodeDefault">
        <source>customer_customerCodeDefault</source>
        <translation>KH1</translation>
    </message>
    <message id="customer_customerEmpty">
        <source>customer_customerEmpty</source>
        <translation>Chưa có khách hàng nào</translation>
    </message>
    <message id="customer_errorContactNotAvailable">
        <source>customer_errorContactNotAvailable</source>
        <translation>Ứng dụng chưa được cấp quyền truy cập danh bạ</translation>
    </message>
    <message id="customer_hintSearch">
        <source>customer_hintSearch</source>
        <translation>Tìm theo tên, mã hoặc số điện thoại</translation>
    </message>
    <message id="customer_messageAddSuccess">
        <source>customer_messageAddSuccess</source>
        <translation>Thêm khách hàng thành công!</translation>
    </message>
    <message id="customer_messageCreateCustomer">
        <source>customer_messageCreateCustomer</source>
        <translation>Thông tin khách hàng sẽ không được lưu. Bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="customer_notificationCreateCustomer">
        <source>customer_notificationCreateCustomer</source>
        <translation>Xác nhận dừng tạo khách hàng?</translation>
    </message>
    <message id="customer_other">
        <source>customer_other</source>
        <translation>Khác</translation>
    </message>
    <message id="customer_refuseCustomer">
        <source>customer_refuseCustomer</source>
        <translation>Từ chối</translation>
    </message>
    <message id="customer_success">
        <source>customer_success</source>
        <translation>Thành công</translation>
    </message>
    <message id="customer_supplier">
        <source>customer_supplier</source>
        <translation>Nhà cung cấp</translation>
    </message>
    <message id="customer_viewDetailCustomer">
        <source>customer_viewDetailCustomer</source>
        <translation>Nhấn vào khách hàng để xem chi tiết</translation>
    </message>
    <message id="customer_seeMore">
        <source>customer_seeMore</source>
        <translation>Xem thêm</translation>
    </message>
    <message id="customer_customerList">
        <source>customer_customerList</source>
        <translation>Danh sách khách hàng</translation>
    </message>
    <message id="customerDetail_add">
        <source>customerDetail_add</source>
        <translation>Thêm mới</translation>
    </message>
    <message id="customerDetail_addCustomer">
        <source>customerDetail_addCustomer</source>
        <translation>Thêm khách hàng</translation>
    </message>
    <message id="customerDetail_addressCustomer">
        <source>customerDetail_addressCustomer</source>
        <translation>Địa chỉ</translation>
    </message>
    <message id="customerDetail_bothCustomerAndSupplier">
        <source>customerDetail_bothCustomerAndSupplier</source>
        <translation>Khách hàng và nhà cung cấp</translation>
    </message>
    <message id="customerDetail_city">
        <source>customerDetail_city</source>
        <translation>Tỉnh/Thành phố</translation>
    </message>
    <message id="customerDetail_codeCustomer">
        <source>customerDetail_codeCustomer</source>
        <translation>Mã khách hàng</translation>
    </message>
    <message id="customerDetail_confirm">
        <source>customerDetail_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="customerDetail_customer">
        <source>customerDetail_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="customerDetail_customerDetail">
        <source>customerDetail_customerDetail</source>
        <translation>Chi tiết khách hàng</translation>
    </message>
    <message id="customerDetail_delete">
        <source>customerDetail_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="customerDetail_deleteSuccess">
        <source>customerDetail_deleteSuccess</source>
        <translation>Xoá khách hàng thành công!</translation>
    </message>
    <message id="customerDetail_descCustomer">
        <source>customerDetail_descCustomer</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="customerDetail_district">
        <source>customerDetail_district</source>
        <translation>Quận/Huyện</translation>
    </message>
    <message id="customerDetail_emailCustomer">
        <source>customerDetail_emailCustomer</source>
        <translation>Email</translation>
    </message>
    <message id="customerDetail_additionalInfoConfirm">
        <source>customerDetail_additionalInfoConfirm</source>
        <translation>Bạn chưa nhập đủ thông tin bổ sung.</translation>
    </message>
    <message id="customerDetail_companyNotHaveCard">
        <source>customerDetail_companyNotHaveCard</source>
        <translation>Cửa hàng chưa có hạng thẻ thành viên. Bạn có muốn tiếp tục lưu không?</translation>
    </message>
    <message id="customerDetail_errorNotSellectTypeCustomer">
        <source>customerDetail_errorNotSellectTypeCustomer</source>
        <translation>Vui lòng chọn loại khách hàng</translation>
    </message>
    <message id="customerDetail_getInforCustomer">
        <source>customerDetail_getInforCustomer</source>
        <translation>Lấy thông tin</translation>
    </message>
    <message id="customerDetail_hintCusAddress">
        <source>customerDetail_hintCusAddress</source>
        <translation>Ví dụ: 12 Lê Lợi, Quận 1</translation>
    </message>
    <message id="customerDetail_hintCusCitizenID">
        <source>customerDetail_hintCusCitizenID</source>
        <translation>Ví dụ: 001099012345</translation>
    </message>
    <message id="customerDetail_hintCusCode">
        <source>customerDetail_hintCusCode</source>
        <translation>Ví dụ: KH001</translation>
    </message>
    <message id="customerDetail_hintCusDescription">
        <source>customerDetail_hintCusDescription</source>
        <translation>Nhập ghi chú</translation>
    </message>
    <message id="customerDetail_hintCusDistrict">
        <source>customerDetail_hintCusDistrict</source>
        <translation>Chọn quận/huyện</translation>
    </message>
    <message id="customerDetail_hintCusProvice">
        <source>customerDetail_hintCusProvice</source>
        <translation>Chọn tỉnh/thành phố</translation>
    </message>
    <message id="customerDetail_hintCusEmail">
        <source>customerDetail_hintCusEmail</source>
        <translation>Ví dụ: nguyenvana@gmail.com</translation>
    </message>
    <message id="customerDetail_hintCusName">
        <source>customerDetail_hintCusName</source>
        <translation>Ví dụ: Nguyễn Văn A</translation>
    </message>
    <message id="customerDetail_hintCusPhone">
        <source>customerDetail_hintCusPhone</source>
        <translation>Ví dụ: 0912345678</translation>
    </message>
    <message id="customerDetail_hintCusTaxCode">
        <source>customerDetail_hintCusTaxCode</source>
        <translation>Ví dụ: 0101234567</translation>
    </message>
    <message id="customerDetail_idNumberCustomer">
        <source>customerDetail_idNumberCustomer</source>
        <translation>Căn cước công dân</translation>
    </message>
    <message id="customerDetail_messageAddSuccess">
        <source>customerDetail_messageAddSuccess</source>
        <translation>Thêm khách hàng thành công!</translation>
    </message>
    <message id="customerDetail_messageDeleteCustomer">
        <source>customerDetail_messageDeleteCustomer</source>
        <translation>Bạn có chắc chắn muốn xoá khách hàng </translation>
    </message>
    <message id="customerDetail_messageErrorDeleteCustomerDB">
        <source>customerDetail_messageErrorDeleteCustomerDB</source>
        <translation>Không thể xoá khách hàng từ danh bạ</translation>
    </message>
    <message id="customerDetail_messageErrorDeleteCustomerDefault">
        <source>customerDetail_messageErrorDeleteCustomerDefault</source>
        <translation>Không thể xoá khách lẻ mặc định</translation>
    </message>
    <message id="customerDetail_messageUpdateSuccess">
        <source>customerDetail_messageUpdateSuccess</source>
        <translation>Cập nhật khách hàng thành công!</translation>
    </message>
    <message id="customerDetail_nameCustomer">
        <source>customerDetail_nameCustomer</source>
        <translation>Tên khách hàng</translation>
    </message>
    <message id="customerDetail_notFoundInfor">
        <source>customerDetail_notFoundInfor</source>
        <translation>Không tìm thấy thông tin</translation>
    </message>
    <message id="customerDetail_other">
        <source>customerDetail_other</source>
        <translation>Khác</translation>
    </message>
    <message id="customerDetail_phoneCustomer">
        <source>customerDetail_phoneCustomer</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="customerDetail_selectProvice">
        <source>customerDetail_selectProvice</source>
        <translation>Chọn tỉnh/thành phố</translation>
    </message>
    <message id="customerDetail_selectTypeCustomer">
        <source>customerDetail_selectTypeCustomer</source>
        <translation>Chọn loại khách hàng</translation>
    </message>
    <message id="customerDetail_supplier">
        <source>customerDetail_supplier</source>
        <translation>Nhà cung cấp</translation>
    </message>
    <message id="customerDetail_taxCodeCustomer">
        <source>customerDetail_taxCodeCustomer</source>
        <translation>Mã số thuế</translation>
    </message>
    <message id="customerDetail_typeCustomer">
        <source>customerDetail_typeCustomer</source>
        <translation>Loại khách hàng</translation>
    </message>
    <message id="customerDetail_update">
        <source>customerDetail_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="customerDetail_recharge">
        <source>customerDetail_recharge</source>
        <translation>Nạp tiền</translation>
    </message>
    <message id="customerDetail_addPoint">
        <source>customerDetail_addPoint</source>
        <translation>Cộng điểm</translation>
    </message>
    <message id="customerDetail_minusPoint">
        <source>customerDetail_minusPoint</source>
        <translation>Trừ điểm</translation>
    </message>
    <message id="customerDetail_exchange">
        <source>customerDetail_exchange</source>
        <translation>Quy đổi điểm</translation>
    </message>
    <message id="customerDetail_messegeConfirmSavePoint">
        <source>customerDetail_messegeConfirmSavePoint</source>
        <translation>Bạn có chắc chắn muốn @amount không?</translation>
    </message>
    <message id="customerDetail_male">
        <source>customerDetail_male</source>
        <translation>Nam</translation>
    </message>
    <message id="customerDetail_female">
        <source>customerDetail_female</source>
        <translation>Nữ</translation>
    </message>
    <message id="customerDetail_unknow">
        <source>customerDetail_unknow</source>
        <translation>Không xác định</translation>
    </message>
    <message id="customerDetail_pointOfCus">
        <source>customerDetail_pointOfCus</source>
        <translation>Điểm</translation>
    </message>
    <message id="customerDetail_hintPointOfCus">
        <source>customerDetail_hintPointOfCus</source>
        <translation>Nhập số điểm</translation>
    </message>
    <message id="customerDetail_membershipCardCode">
        <source>customerDetail_membershipCardCode</source>
        <translation>Mã thẻ thành viên</translation>
    </message>
    <message id="customerDetail_hintMembershipCardCode">
        <source>customerDetail_hintMembershipCardCode</source>
        <translation>Nhập mã thẻ thành viên</translation>
    </message>
    <message id="customerDetail_amountOfCus">
        <source>customerDetail_amountOfCus</source>
        <translation>Số tiền</translation>
    </message>
    <message id="customerDetail_hintAmountOfCus">
        <source>customerDetail_hintAmountOfCus</source>
        <translation>Nhập số tiền</translation>
    </message>
    <message id="customerDetail_gender">
        <source>customerDetail_gender</source>
        <translation>Giới tính</translation>
    </message>
    <message id="customerDetail_amount">
        <source>customerDetail_amount</source>
        <translation>Số tiền</translation>
    </message>
    <message id="customerDetail_point">
        <source>customerDetail_point</source>
        <translation>Điểm</translation>
    </message>
    <message id="customerDetail_generalInfor">
        <source>customerDetail_generalInfor</source>
        <translation>Thông tin chung</translation>
    </message>
    <message id="customerDetail_moreInfor">
        <source>customerDetail_moreInfor</source>
        <translation>Thông tin thẻ</translation>
    </message>
    <message id="customerDetail_rankMembership">
        <source>customerDetail_rankMembership</source>
        <translation>Hạng thẻ thành viên</translation>
    </message>
    <message id="customerDetail_amountNow">
        <source>customerDetail_amountNow</source>
        <translation>Điểm hiện có: </translation>
    </message>
    <message id="customerDetail_pointBalance">
        <source>customerDetail_pointBalance</source>
        <translation>Số dư điểm</translation>
    </message>
    <message id="customerDetail_moneyBalance">
        <source>customerDetail_moneyBalance</source>
        <translation>Số dư tiền</translation>
    </message>
    <message id="customerDetail_historyCard">
        <source>customerDetail_historyCard</source>
        <translation>Lịch sử thẻ</translation>
    </message>
    <message id="customerDetail_historyPoint">
        <source>customerDetail_historyPoint</source>
        <translation>Lịch sử điểm</translation>
    </message>
    <message id="customerDetail_historyMoney">
        <source>customerDetail_historyMoney</source>
        <translation>Lịch sử tiền</translation>
    </message>
    <message id="customerDetail_description">
        <source>customerDetail_description</source>
        <translation>Mô tả</translation>
    </message>
    <message id="customerDetail_birthday">
        <source>customerDetail_birthday</source>
        <translation>Ngày sinh</translation>
    </message>
    <message id="customerDetail_hintBirthday">
        <source>customerDetail_hintBirthday</source>
        <translation>Chọn ngày sinh</translation>
    </message>
    <message id="customerDetail_cancel">
        <source>customerDetail_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="customerDetail_rechargeMessage">
        <source>customerDetail_rechargeMessage</source>
        <translation>nạp @amount đồng</translation>
    </message>
    <message id="customerDetail_addPointMessage">
        <source>customerDetail_addPointMessage</source>
        <translation>cộng @point điểm</translation>
    </message>
    <message id="customerDetail_minusPointMessage">
        <source>customerDetail_minusPointMessage</source>
        <translation>trừ @point điểm</translation>
    </message>
    <message id="customerDetail_exchangeMessage">
        <source>customerDetail_exchangeMessage</source>
        <translation>đổi @point điểm sang @amount đồng</translation>
    </message>
    <message id="customerDetail_pointZeroError">
        <source>customerDetail_pointZeroError</source>
        <translation>Số điểm phải lớn hơn 0</translation>
    </message>
    <message id="product_addProduct">
        <source>product_addProduct</source>
        <translation>Tạo sản phẩm</translation>
    </message>
    <message id="product_all">
        <source>product_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="product_allGoods">
        <source>product_allGoods</source>
        <translation>Tất cả sản phẩm</translation>
    </message>
    <message id="product_cancel">
        <source>product_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="product_delete">
        <source>product_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="product_emptyList">
        <source>product_emptyList</source>
        <translation>Danh sách trống</translation>
    </message>
    <message id="product_errorPlatformVersion">
        <source>product_errorPlatformVersion</source>
        <translation>Phiên bản hệ điều hành không hỗ trợ tính năng này</translation>
    </message>
    <message id="product_hintSearch">
        <source>product_hintSearch</source>
        <translation>Tìm theo tên, mã sản phẩm</translation>
    </message>
    <message id="product_inventoryTitle">
        <source>product_inventoryTitle</source>
        <translation>Kho: </translation>
    </message>
    <message id="product_lineColor">
        <source>product_lineColor</source>
        <translation>#ff6666</translation>
    </message>
    <message id="product_messageDeleteProduct">
        <source>product_messageDeleteProduct</source>
        <translation>Bạn có muốn xoá sản phẩm này không?</translation>
    </message>
    <message id="product_notFoundProduct">
        <source>product_notFoundProduct</source>
        <translation>Không có sản phẩm nào</translation>
    </message>
    <message id="product_productEmpty">
        <source>product_productEmpty</source>
        <translation>Chưa có sản phẩm nào</translation>
    </message>
    <message id="product_productGroup">
        <source>product_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="product_vnd">
        <source>product_vnd</source>
        <translation> ₫</translation>
    </message>
    <message id="product_mainUnit">
        <source>product_mainUnit</source>
        <translation>Đơn vị chính</translation>
    </message>
    <message id="productDetail_accept">
        <source>productDetail_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="productDetail_addMore">
        <source>productDetail_addMore</source>
        <translation>Tạo thêm</translation>
    </message>
    <message id="productDetail_addProduct">
        <source>productDetail_addProduct</source>
        <translation>Thêm sản phẩm</translation>
    </message>
    <message id="productDetail_addProductSuccess">
        <source>productDetail_addProductSuccess</source>
        <translation>Thêm sản phẩm thành công!</translation>
    </message>
    <message id="productDetail_addUnit">
        <source>productDetail_addUnit</source>
        <translation>Thêm đơn vị tính</translation>
    </message>
    <message id="productDetail_addUnitMore">
        <source>productDetail_addUnitMore</source>
        <translation>Thêm đơn vị quy đổi</translation>
    </message>
    <message id="productDetail_addUnitSuccess">
        <source>productDetail_addUnitSuccess</source>
        <translation>Thêm đơn vị tính thành công!</translation>
    </message>
    <message id="productDetail_applyTax">
        <source>productDetail_applyTax</source>
        <translation>Áp dụng thuế</translation>
    </message>
    <message id="productDetail_applyTaxNote">
        <source>productDetail_applyTaxNote</source>
        <translation>Cài đặt này chỉ áp dụng khi bạn sử dụng tính tiền thuế theo phương pháp khấu trừ (xuất hóa đơn giá trị gia tăng)</translation>
    </message>
    <message id="productDetail_backButton">
        <source>productDetail_backButton</source>
        <translation>Quay lại</translation>
    </message>
    <message id="productDetail_barcode">
        <source>productDetail_barcode</source>
        <translation>Barcode</translation>
    </message>
    <message id="productDetail_cancel">
        <source>productDetail_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="productDetail_changeProductSuccess">
        <source>productDetail_changeProductSuccess</source>
        <translation>Chỉnh sửa sản phẩm thành công!</translation>
    </message>
    <message id="productDetail_chooseImage">
        <source>productDetail_chooseImage</source>
        <translation>Chọn ảnh</translation>
    </message>
    <message id="productDetail_convertRate">
        <source>productDetail_convertRate</source>
        <translation>Tỷ lệ quy đổi</translation>
    </message>
    <message id="productDetail_enterConvertRate">
        <source>productDetail_enterConvertRate</source>
        <translation>Nhập tỷ lệ quy đổi</translation>
    </message>
    <message id="productDetail_createProductSuccess">
        <source>productDetail_createProductSuccess</source>
        <translation>Tạo sản phẩm thành công!</translation>
    </message>
    <message id="productDetail_delete">
        <source>productDetail_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="productDetail_deleteSuccess">
        <source>productDetail_deleteSuccess</source>
        <translation>Xoá thành công</translation>
    </message>
    <message id="productDetail_description">
        <source>productDetail_description</source>
        <translation>Mô tả</translation>
    </message>
    <message id="productDetail_directSale">
        <source>productDetail_directSale</source>
        <translation>Bán trực tiếp</translation>
    </message>
    <message id="productDetail_doNotShowNotification">
        <source>productDetail_doNotShowNotification</source>
        <translation>Không hiện lại thông báo này?</translation>
    </message>
    <message id="productDetail_done">
        <source>productDetail_done</source>
        <translation>Xong</translation>
    </message>
    <message id="productDetail_duplicateWithUnit">
        <source>productDetail_duplicateWithUnit</source>
        <translation>Đơn vị quy đổi trùng với đơn vị chính</translation>
    </message>
    <message id="productDetail_duplicateBarcode">
        <source>productDetail_duplicateBarcode</source>
        <translation>Mã vạch đã tồn tại</translation>
    </message>
    <message id="productDetail_duplicateWithUnitMore">
        <source>productDetail_duplicateWithUnitMore</source>
        <translation>Đơn vị quy đổi đã tồn tại</translation>
    </message>
    <message id="productDetail_editUnit">
        <source>productDetail_editUnit</source>
        <translation>Sửa đơn vị quy đổi</translation>
    </message>
    <message id="productDetail_errorOutPriceNull">
        <source>productDetail_errorOutPriceNull</source>
        <translation>Giá bán không được để trống</translation>
    </message>
    <message id="productDetail_errorPlatformVersion">
        <source>productDetail_errorPlatformVersion</source>
        <translation>Phiên bản hệ điều hành không hỗ trợ tính năng này</translation>
    </message>
    <message id="productDetail_exceptionNameUnitNull">
        <source>productDetail_exceptionNameUnitNull</source>
        <translation>Tên đơn vị tính không được để trống</translation>
    </message>
    <message id="productDetail_formula">
        <source>productDetail_formula</source>
        <translation>Công thức</translation>
    </message>
    <message id="productDetail_hintDescription">
        <source>productDetail_hintDescription</source>
        <translation>Nhập mô tả</translation>
    </message>
    <message id="productDetail_hintProductName">
        <source>productDetail_hintProductName</source>
        <translation>Ví dụ: Thịt lợn</translation>
    </message>
    <message id="productDetail_hintBarcode">
        <source>productDetail_hintBarcode</source>
        <translation>Ví dụ: 8934567890123</translation>
    </message>
    <message id="productDetail_hintInPrice">
        <source>productDetail_hintInPrice</source>
        <translation>Nhập giá nhập</translation>
    </message>
    <message id="productDetail_hintOutPrice">
        <source>productDetail_hintOutPrice</source>
        <translation>Nhập giá bán</translation>
    </message>
    <message id="productDetail_hintSearch">
        <source>productDetail_hintSearch</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message id="productDetail_image">
        <source>productDetail_image</source>
        <translation>Hình ảnh</translation>
    </message>
    <message id="productDetail_imageNull">
        <source>productDetail_imageNull</source>
        <translation>Chưa có hình ảnh</translation>
    </message>
    <message id="productDetail_inPrice">
        <source>productDetail_inPrice</source>
        <translation>Giá nhập</translation>
    </message>
    <message id="productDetail_inventoryCount">
        <source>productDetail_inventoryCount</source>
        <translation>Số lượng trong kho</translation>
    </message>
    <message id="productDetail_inventoryFollow">
        <source>productDetail_inventoryFollow</source>
        <translation>Theo dõi hàng tồn kho</translation>
    </message>
    <message id="productDetail_lineColor">
        <source>productDetail_lineColor</source>
        <translation>#ff6666</translation>
    </message>
    <message id="productDetail_messageCreateProductGroup">
        <source>productDetail_messageCreateProductGroup</source>
        <translation>Nhóm sản phẩm đang trống bạn có muốn tạo nhóm sản phẩm không?</translation>
    </message>
    <message id="productDetail_messageDeleteProduct">
        <source>productDetail_messageDeleteProduct</source>
        <translation>Bạn có muốn xoá sản phẩm này không?</translation>
    </message>
    <message id="productDetail_messageProductUnitNotFound">
        <source>productDetail_messageProductUnitNotFound</source>
        <translation>Chưa có đơn vị tính nào, bạn có muốn tạo đơn vị tính không?</translation>
    </message>
    <message id="productDetail_messageProcessingAreaNotFound">
        <source>productDetail_messageProcessingAreaNotFound</source>
        <translation>Chưa có khu vực chế biến nào, bạn có muốn tạo khu vực chế biến không?</translation>
    </message>
    <message id="productDetail_addProcessingArea">
        <source>productDetail_addProcessingArea</source>
        <translation>Thêm khu vực chế biến</translation>
    </message>
    <message id="productDetail_nameProd">
        <source>productDetail_nameProd</source>
        <translation>Tên sản phẩm</translation>
    </message>
    <message id="productDetail_noApplyTax">
        <source>productDetail_noApplyTax</source>
        <translation>KCT</translation>
    </message>
    <message id="productDetail_noApplyTaxDetail">
        <source>productDetail_noApplyTaxDetail</source>
        <translation>Không chịu thuế</translation>
    </message>
    <message id="productDetail_noCalcTax">
        <source>productDetail_noCalcTax</source>
        <translation>KTT</translation>
    </message>
    <message id="productDetail_noCalcTaxDetail">
        <source>productDetail_noCalcTaxDetail</source>
        <translation>Không tính thuế</translation>
    </message>
    <message id="productDetail_noTax">
        <source>productDetail_noTax</source>
        <translation>Không thuế</translation>
    </message>
    <message id="productDetail_notificationMinus">
        <source>productDetail_notificationMinus</source>
        <translation>Trừ số lượng tồn kho khi giao hàng thành công</translation>
    </message>
    <message id="productDetail_notificationWarning">
        <source>productDetail_notificationWarning</source>
        <translation>Cảnh báo hết hàng khi lập đơn hàng</translation>
    </message>
    <message id="productDetail_other">
        <source>productDetail_other</source>
        <translation>Khác</translation>
    </message>
    <message id="productDetail_outPrice">
        <source>productDetail_outPrice</source>
        <translation>Giá bán</translation>
    </message>
    <message id="productDetail_productGroup">
        <source>productDetail_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="productDetail_purchasePrice">
        <source>productDetail_purchasePrice</source>
        <translation>Giá mua</translation>
    </message>
    <message id="productDetail_salePrice">
        <source>productDetail_salePrice</source>
        <translation>Giá bán</translation>
    </message>
    <message id="productDetail_save">
        <source>productDetail_save</source>
        <translation>Lưu</translation>
    </message>
    <message id="productDetail_selectProductGroup">
        <source>productDetail_selectProductGroup</source>
        <translation>Chọn nhóm sản phẩm</translation>
    </message>
    <message id="productDetail_selectProductUnit">
        <source>productDetail_selectProductUnit</source>
        <translation>Chọn đơn vị tính</translation>
    </message>
    <message id="productDetail_stillUse">
        <source>productDetail_stillUse</source>
        <translation>Vẫn sử dụng</translation>
    </message>
    <message id="productDetail_takePhoto">
        <source>productDetail_takePhoto</source>
        <translation>Chụp ảnh</translation>
    </message>
    <message id="productDetail_tapHereForImage">
        <source>productDetail_tapHereForImage</source>
        <translation>Nhấn vào đây để thêm ảnh</translation>
    </message>
    <message id="productDetail_tapHereForUnit">
        <source>productDetail_tapHereForUnit</source>
        <translation>Nhấn vào đây để chọn đơn vị tính</translation>
    </message>
    <message id="productDetail_textNull">
        <source>productDetail_textNull</source>
        <translation></translation>
    </message>
    <message id="productDetail_titleEditProduct">
        <source>productDetail_titleEditProduct</source>
        <translation>Sửa sản phẩm</translation>
    </message>
    <message id="productDetail_turnBack">
        <source>productDetail_turnBack</source>
        <translation>Quay lại</translation>
    </message>
    <message id="productDetail_unSelect">
        <source>productDetail_unSelect</source>
        <translation>Bỏ chọn tất cả</translation>
    </message>
    <message id="productDetail_unit">
        <source>productDetail_unit</source>
        <translation>Đơn vị tính</translation>
    </message>
    <message id="productDetail_hintUnit">
        <source>productDetail_hintUnit</source>
        <translation>Ví dụ: Cái</translation>
    </message>
    <message id="productDetail_unitMore">
        <source>productDetail_unitMore</source>
        <translation>Đơn vị quy đổi</translation>
    </message>
    <message id="productDetail_vat">
        <source>productDetail_vat</source>
        <translation>Thuế suất</translation>
    </message>
    <message id="productDetail_viewMore">
        <source>productDetail_viewMore</source>
        <translation>Xem thêm</translation>
    </message>
    <message id="productDetail_viewMoreUnit">
        <source>productDetail_viewMoreUnit</source>
        <translation>Đơn vị tính cơ bản</translation>
    </message>
    <message id="productDetail_deleteConversionUnit">
        <source>productDetail_deleteConversionUnit</source>
        <translation>Bạn có chắc chắn muốn xoá đơn vị quy đổi này?</translation>
    </message>
    <message id="productDetail_messageCreateTopping">
        <source>productDetail_messageCreateTopping</source>
        <translation>Chưa có sản phẩm/nhóm bán kèm nào, vui lòng tạo sản phẩm/nhóm bán kèm!</translation>
    </message>
    <message id="productDetail_cannotTurnBack">
        <source>productDetail_cannotTurnBack</source>
        <translation>Không thể quay về</translation>
    </message>
    <message id="productDetail_inventoryManagement">
        <source>productDetail_inventoryManagement</source>
        <translation>quản lý tồn kho cơ bản cho sản phẩm này sau khi đồng ý theo dõi</translation>
    </message>
    <message id="productDetail_hintPrice">
        <source>productDetail_hintPrice</source>
        <translation>0.000</translation>
    </message>
    <message id="productDetail_selectUnit">
        <source>productDetail_selectUnit</source>
        <translation>Chọn đơn vị</translation>
    </message>
    <message id="productDetail_chooseImageFromGallery">
        <source>productDetail_chooseImageFromGallery</source>
        <translation>Chọn ảnh từ thư viện</translation>
    </message>
    <message id="productDetail_productCode">
        <source>productDetail_productCode</source>
        <translation>Mã sản phẩm</translation>
    </message>
    <message id="productDetail_hintProductCode">
        <source>productDetail_hintProductCode</source>
        <translation>Ví dụ: SP001</translation>
    </message>
    <message id="productDetail_messageCreateFreeProduct">
        <source>productDetail_messageCreateFreeProduct</source>
        <translation>Sản phẩm có giá bán = 0. Bạn có muốn tiếp tục lưu không?</translation>
    </message>
    <message id="productDetail_confirm">
        <source>productDetail_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="productTopping_confirmBack">
        <source>productTopping_confirmBack</source>
        <translation>Thông tin nhóm bán kèm chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="productTopping_back">
        <source>productTopping_back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="productTopping_createToppingGroup">
        <source>productTopping_createToppingGroup</source>
        <translation>Tạo nhóm bán kèm</translation>
    </message>
    <message id="productTopping_requiredSale">
        <source>productTopping_requiredSale</source>
        <translation>Bắt buộc bán kèm</translation>
    </message>
    <message id="productTopping_create">
        <source>productTopping_create</source>
        <translation>Thêm</translation>
    </message>
    <message id="productTopping_edit">
        <source>productTopping_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="productTopping_delete">
        <source>productTopping_delete</source>
        <translation>Xoá</translation>
    </message>
    <message id="productTopping_selectToppingGroup">
        <source>productTopping_selectToppingGroup</source>
        <translation>Chọn sản phẩm bán kèm</translation>
    </message>
    <message id="productTopping_toppingProduct">
        <source>productTopping_toppingProduct</source>
        <translation>Danh sách sản phẩm bán kèm</translation>
    </message>
    <message id="productTopping_nameOfToppingGroup">
        <source>productTopping_nameOfToppingGroup</source>
        <translation>Tên nhóm bán kèm</translation>
    </message>
    <message id="productTopping_hintTextToppingGroup">
        <source>productTopping_hintTextToppingGroup</source>
        <translation>Ví dụ: Trân châu trắng</translation>
    </message>
    <message id="productTopping_infor">
        <source>productTopping_infor</source>
        <translation>Thông tin</translation>
    </message>
    <message id="productTopping_productLink">
        <source>productTopping_productLink</source>
        <translation>Liên kết</translation>
    </message>
    <message id="productTopping_editToppingGroup">
        <source>productTopping_editToppingGroup</source>
        <translation>Sửa nhóm bán kèm</translation>
    </message>
    <message id="productTopping_confirmDelete">
        <source>productTopping_confirmDelete</source>
        <translation>Bạn có chắc chắn muốn xoá nhóm bán kèm này không?</translation>
    </message>
    <message id="productTopping_listProductLinkEmpty">
        <source>productTopping_listProductLinkEmpty</source>
        <translation>Không có sản phẩm liên kết</translation>
    </message>
    <message id="productTopping_isTopping">
        <source>productTopping_isTopping</source>
        <translation>Là sản phẩm bán kèm</translation>
    </message>
    <message id="productTopping_topping">
        <source>productTopping_topping</source>
        <translation>Bán kèm</translation>
    </message>
    <message id="productTopping_toppingList">
        <source>productTopping_toppingList</source>
        <translation>Danh sách bán kèm</translation>
    </message>
    <message id="productTopping_toppingGroup">
        <source>productTopping_toppingGroup</source>
        <translation>Nhóm bán kèm</translation>
    </message>
    <message id="productTopping_resultSearch">
        <source>productTopping_resultSearch</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="productTopping_notFoundToppingGroup">
        <source>productTopping_notFoundToppingGroup</source>
        <translation>Không có nhóm bán kèm nào</translation>
    </message>
    <message id="productTopping_selectProcessingArea">
        <source>productTopping_selectProcessingArea</source>
        <translation>Chọn khu vực chế biến</translation>
    </message>
    <message id="changePassword_EXCEPTION_ERROR">
        <source>changePassword_EXCEPTION_ERROR</source>
        <translation>EXCEPTION_ERROR</translation>
    </message>
    <message id="changePassword_PASSWORD_DUPLICATE_CODE">
        <source>changePassword_PASSWORD_DUPLICATE_CODE</source>
        <translation>PASSWORD_DUPLICATE_CODE</translation>
    </message>
    <message id="changePassword_SUCCESS">
        <source>changePassword_SUCCESS</source>
        <translation>SUCCESS</translation>
    </message>
    <message id="changePassword_account">
        <source>changePassword_account</source>
        <translation>Tài khoản : @nameAccount</translation>
    </message>
    <message id="changePassword_cancel">
        <source>changePassword_cancel</source>
        <translation>Huỷ bỏ</translation>
    </message>
    <message id="changePassword_conditionText">
        <source>changePassword_conditionText</source>
        <translation>Mật khẩu phải thoả mãn các điều kiện sau: 
- Dài tối thiểu 6 kí tự
- Mật khẩu mới đặt không được trùng với mật khẩu cũ</translation>
    </message>
    <message id="changePassword_confirmPassword">
        <source>changePassword_confirmPassword</source>
        <translation>Xác nhận lại mật khẩu</translation>
    </message>
    <message id="changePassword_currentPassword">
        <source>changePassword_currentPassword</source>
        <translation>Mật khẩu hiện tại</translation>
    </message>
    <message id="changePassword_errorPasswordConfirmIsNotCorrect">
        <source>changePassword_errorPasswordConfirmIsNotCorrect</source>
        <translation>Mật khẩu xác nhận không trùng khớp với mật khẩu mới</translation>
    </message>
    <message id="changePassword_newPassword">
        <source>changePassword_newPassword</source>
        <translation>Mật khẩu mới</translation>
    </message>
    <message id="changePassword_reasonDuplicate">
        <source>changePassword_reasonDuplicate</source>
        <translation>Mật khẩu mới không trùng mật khẩu cũ</translation>
    </message>
    <message id="changePassword_reasonException">
        <source>changePassword_reasonException</source>
        <translation>Lỗi hệ thống</translation>
    </message>
    <message id="changePassword_success">
        <source>changePassword_success</source>
        <translation>Thay đổi mật khẩu thành công!</translation>
    </message>
    <message id="changePassword_warningText">
        <source>changePassword_warningText</source>
        <translation>Lưu ý: Ứng dụng sẽ tự động đăng nhập lại khi đổi mật khẩu mới thành công</translation>
    </message>
    <message id="changePassword_logoutAllOtherDevide">
        <source>changePassword_logoutAllOtherDevide</source>
        <translation>Đăng xuất khỏi các thiết bị khác</translation>
    </message>
    <message id="config_checkBackConfig">
        <source>config_checkBackConfig</source>
        <translation>Chưa lưu cài đặt, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="config_config">
        <source>config_config</source>
        <translation>Cấu hình cửa hàng</translation>
    </message>
    <message id="config_displaySetting">
        <source>config_displaySetting</source>
        <translation>Cài đặt hiển thị chức năng</translation>
    </message>
    <message id="config_configSuccess">
        <source>config_configSuccess</source>
        <translation>Cấu hình thành công</translation>
    </message>
    <message id="config_deviceCode">
        <source>config_deviceCode</source>
        <translation>Mã thiết bị</translation>
    </message>
    <message id="config_deviceInfoNote">
        <source>config_deviceInfoNote</source>
        <translation>Mã số sử dụng để tạo mã cơ quan thuế phát hành hóa đơn điện tử</translation>
    </message>
    <message id="config_discountForm">
        <source>config_discountForm</source>
        <translation>Loại hình giảm giá</translation>
    </message>
    <message id="config_eInvoice">
        <source>config_eInvoice</source>
        <translation>Hóa đơn điện tử</translation>
    </message>
    <message id="config_filterSelectPattern">
        <source>config_filterSelectPattern</source>
        <translation>Chọn mẫu số, ký hiệu (*)</translation>
    </message>
    <message id="config_hintSearch">
        <source>config_hintSearch</source>
        <translation>Tìm kiếm mẫu số, ký hiệu</translation>
    </message>
    <message id="config_printerSetting">
        <source>config_printerSetting</source>
        <translation>Thiết lập mẫu in</translation>
    </message>
    <message id="config_printerSettingDescription">
        <source>config_printerSettingDescription</source>
        <translation>Quản lý mẫu in Tạm tính, Nhà bếp, Thanh toán</translation>
    </message>
    <message id="config_save">
        <source>config_save</source>
        <translation>Lưu</translation>
    </message>
    <message id="config_selectPatternNote">
        <source>config_selectPatternNote</source>
        <translation>Mẫu số, ký hiệu để sử dụng phát hành hóa đơn điện tử</translation>
    </message>
    <message id="config_selectPatternPageNote">
        <source>config_selectPatternPageNote</source>
        <translation>(*): Mẫu hóa đơn giá trị gia tăng</translation>
    </message>
    <message id="config_selectTaxConfigNote">
        <source>config_selectTaxConfigNote</source>
        <translation>Loại hình tính thuế trên hóa đơn điện tử mà bạn đang áp dụng khi bán hàng</translation>
    </message>
    <message id="config_storeConfigPublishInvoiceType">
        <source>config_storeConfigPublishInvoiceType</source>
        <translation>Loại hình phát hành hoá đơn</translation>
    </message>
    <message id="config_taxAuthCodePrefix">
        <source>config_taxAuthCodePrefix</source>
        <translation>Mã CQT cấp</translation>
    </message>
    <message id="config_taxAuthCodePrefixHelp">
        <source>config_taxAuthCodePrefixHelp</source>
        <translation>Chuỗi 05 ký tự do Cơ quan thuế cấp theo hình thức tự sinh từ hệ thống HĐĐT của CQT đảm bảo tính duy nhất</translation>
    </message>
    <message id="config_taxForm">
        <source>config_taxForm</source>
        <translation>Loại hình hoá đơn</translation>
    </message>
    <message id="config_invoiceMethodTypeManual">
        <source>config_invoiceMethodTypeManual</source>
        <translation>Hsm - Phát hành thủ công</translation>
    </message>
    <message id="config_invoiceMethodTypeAuto">
        <source>config_invoiceMethodTypeAuto</source>
        <translation>Hsm - Phát hành tự động</translation>
    </message>
    <message id="config_invoiceMethodTypeNewly">
        <source>config_invoiceMethodTypeNewly</source>
        <translation>Token - Mới tạo lập</translation>
    </message>
    <message id="config_discountByOrderValue">
        <source>config_discountByOrderValue</source>
        <translation>Giảm giá theo giá trị đơn hàng</translation>
    </message>
    <message id="config_discountByOrderValueShort">
        <source>config_discountByOrderValueShort</source>
        <translation>Theo giá trị đơn hàng</translation>
    </message>
    <message id="config_discountByProduct">
        <source>config_discountByProduct</source>
        <translation>Giảm giá theo sản phẩm</translation>
    </message>
    <message id="config_discountByProductShort">
        <source>config_discountByProductShort</source>
        <translation>Theo sản phẩm</translation>
    </message>
    <message id="config_discountNone">
        <source>config_discountNone</source>
        <translation>Không giảm giá</translation>
    </message>
    <message id="config_discountByProductAndOder">
        <source>config_discountByProductAndOder</source>
        <translation>Giảm giá theo giá trị đơn hàng và sản phẩm</translation>
    </message>
    <message id="config_discountByProductAndOderShort">
        <source>config_discountByProductAndOderShort</source>
        <translation>Theo giá trị đơn hàng và 
sản phẩm</translation>
    </message>
    <message id="config_invSale">
        <source>config_invSale</source>
        <translation>Hoá đơn bán hàng</translation>
    </message>
    <message id="config_invVAT">
        <source>config_invVAT</source>
        <translation>Hoá đơn GTGT một thuế</translation>
    </message>
    <message id="config_prodVAT">
        <source>config_prodVAT</source>
        <translation>Hoá đơn GTGT nhiều thuế</translation>
    </message>
    <message id="config_shortTaxRetail">
        <source>config_shortTaxRetail</source>
        <translation>Bán lẻ</translation>
    </message>
    <message id="config_overStock">
        <source>config_overStock</source>
        <translation>Cho phép xuất quá số lượng tồn</translation>
    </message>
    <message id="config_overStockAllow">
        <source>config_overStockAllow</source>
        <translation>Cho phép</translation>
    </message>
    <message id="config_overStockNotAllow">
        <source>config_overStockNotAllow</source>
        <translation>Không cho phép</translation>
    </message>
    <message id="config_printerSettingNewly">
        <source>config_printerSettingNewly</source>
        <translation>Mẫu in Tạm tính</translation>
    </message>
    <message id="config_printerSettingNewlyHelp">
        <source>config_printerSettingNewlyHelp</source>
        <translation>Mẫu lưu đơn để khách hàng kiểm tra thông tin trước khi thanh toán</translation>
    </message>
    <message id="config_printerSettingDone">
        <source>config_printerSettingDone</source>
        <translation>Mẫu in thanh toán</translation>
    </message>
    <message id="config_printerSettingDoneHelp">
        <source>config_printerSettingDoneHelp</source>
        <translation>In hóa đơn khi khách hàng thanh toán đơn hàng</translation>
    </message>
    <message id="config_messageNotiLogin">
        <source>config_messageNotiLogin</source>
        <translation>Mật khẩu đã được thay đổi, vui lòng đăng nhập lại</translation>
    </message>
    <message id="config_showBuyer">
        <source>config_showBuyer</source>
        <translation>Hiển thị thông tin người mua hàng</translation>
    </message>
    <message id="config_showDiscount">
        <source>config_showDiscount</source>
        <translation>Hiển thị giảm giá</translation>
    </message>
    <message id="config_showReductionType">
        <source>config_showReductionType</source>
        <translation>Kiểu giảm trừ</translation>
    </message>
    <message id="config_general">
        <source>config_general</source>
        <translation>Giảm trừ chung</translation>
    </message>
    <message id="config_seperate">
        <source>config_seperate</source>
        <translation>Giảm trừ riêng</translation>
    </message>
    <message id="config_reduce">
        <source>config_reduce</source>
        <translation>Giảm trừ</translation>
    </message>
    <message id="config_noReduction">
        <source>config_noReduction</source>
        <translation>Không giảm trừ</translation>
    </message>
    <message id="config_voucherApply">
        <source>config_voucherApply</source>
        <translation>Áp dụng chương trình khuyến mại</translation>
    </message>
    <message id="config_combineVoucherApply">
        <source>config_combineVoucherApply</source>
        <translation>Áp dụng gộp các chương trình khuyến mại</translation>
    </message>
    <message id="config_printerSettingProcessing">
        <source>config_printerSettingProcessing</source>
        <translation>Mẫu in chế biến</translation>
    </message>
    <message id="config_printerSettingProcessingHelp">
        <source>config_printerSettingProcessingHelp</source>
        <translation>Mẫu đặt hàng nhà bếp chế biến</translation>
    </message>
    <message id="config_printerSettingCancel">
        <source>config_printerSettingCancel</source>
        <translation>Mẫu in huỷ món</translation>
    </message>
    <message id="config_printerSettingCancelHelp">
        <source>config_printerSettingCancelHelp</source>
        <translation>Dùng cho nhà bếp thông báo khi hết món hoặc khách hàng hủy món</translation>
    </message>
    <message id="config_printerSettingServe">
        <source>config_printerSettingServe</source>
        <translation>Mẫu in cung ứng</translation>
    </message>
    <message id="config_printerSettingServeHelp">
        <source>config_printerSettingServeHelp</source>
        <translation>Mẫu nhà bếp báo khi đã cung ứng xong</translation>
    </message>
    <message id="config_on">
        <source>config_on</source>
        <translation>Bật</translation>
    </message>
    <message id="config_off">
        <source>config_off</source>
        <translation>Tắt</translation>
    </message>
    <message id="config_errorEmptyContent">
        <source>config_errorEmptyContent</source>
        <translation>Nội dung không được để trống</translation>
    </message>
    <message id="config_clickConfigToSeeDetail">
        <source>config_clickConfigToSeeDetail</source>
        <translation>Nhấn vào chức năng để xem chi tiết</translation>
    </message>
    <message id="configAccount_account">
        <source>configAccount_account</source>
        <translation>Tài khoản</translation>
    </message>
    <message id="configAccount_configAccountInfoBV">
        <source>configAccount_configAccountInfoBV</source>
        <translation>Bạn đang sử dụng hệ thống hóa đơn điện tử Bilvanto. Xem thêm thông tin chi tiết truy cập 
</translation>
    </message>
    <message id="configAccount_configAccountTitle">
        <source>configAccount_configAccountTitle</source>
        <translation>Bạn vui lòng nhập chính xác thông tin đăng nhập hệ thống hoá đơn điện tử. Hệ thống này kết nối đẩy dữ liệu lên</translation>
    </message>
    <message id="configAccount_configAccountTitle2">
        <source>configAccount_configAccountTitle2</source>
        <translation> Tổng Cục Thuế.</translation>
    </message>
    <message id="configAccount_configNotification">
        <source>configAccount_configNotification</source>
        <translation>Quý khách cần nhập thông tin tài khoản để có thể đồng bộ đơn hàng thành hoá đơn hợp lệ theo quy định của Thông tư 78</translation>
    </message>
    <message id="configAccount_confirm">
        <source>configAccount_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="configAccount_connectBilvanto">
        <source>configAccount_connectBilvanto</source>
        <translation>Kết nối Hóa đơn điện tử</translation>
    </message>
    <message id="configAccount_errorPassword">
        <source>configAccount_errorPassword</source>
        <translation>Mật khẩu phải từ 6 đến 50 ký tự</translation>
    </message>
    <message id="configAccount_errorUserName">
        <source>configAccount_errorUserName</source>
        <translation>Tên đăng nhập không được để trống</translation>
    </message>
    <message id="configAccount_password">
        <source>configAccount_password</source>
        <translation>Mật khẩu</translation>
    </message>
    <message id="configAccount_setUpLater">
        <source>configAccount_setUpLater</source>
        <translation>Cài đặt sau</translation>
    </message>
    <message id="configAccount_update">
        <source>configAccount_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="configAccount_url">
        <source>configAccount_url</source>
        <translation>Kết nối (url)</translation>
    </message>
    <message id="configAccount_urlInput">
        <source>configAccount_urlInput</source>
        <translation>Link kết nối</translation>
    </message>
    <message id="configAccount_errorUrl">
        <source>configAccount_errorUrl</source>
        <translation>Link kết nối không hợp lệ</translation>
    </message>
    <message id="configAccount_urlHelp">
        <source>configAccount_urlHelp</source>
        <translation>Link kết nối do nhà cung cấp hoá đơn điện tử cấp cho cửa hàng</translation>
    </message>
    <message id="configPrint_alignCenter">
        <source>configPrint_alignCenter</source>
        <translation>Căn giữa</translation>
    </message>
    <message id="configPrint_alignLeft">
        <source>configPrint_alignLeft</source>
        <translation>Căn trái</translation>
    </message>
    <message id="configPrint_alignRight">
        <source>configPrint_alignRight</source>
        <translation>Căn phải</translation>
    </message>
    <message id="configPrint_bold">
        <source>configPrint_bold</source>
        <translation>In đậm</translation>
    </message>
    <message id="configPrint_buyerDefault">
        <source>configPrint_buyerDefault</source>
        <translation>Khách lẻ</translation>
    </message>
    <message id="configPrint_confirm">
        <source>configPrint_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="configPrint_content">
        <source>configPrint_content</source>
        <translation>Nội dung</translation>
    </message>
    <message id="configPrint_cost">
        <source>configPrint_cost</source>
        <translation>Thành tiền</translation>
    </message>
    <message id="configPrint_createNewBill">
        <source>configPrint_createNewBill</source>
        <translation>Tạo đơn mới</translation>
    </message>
    <message id="configPrint_discount">
        <source>configPrint_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="configPrint_fontSize">
        <source>configPrint_fontSize</source>
        <translation>Cỡ chữ</translation>
    </message>
    <message id="configPrint_fontSizeProd">
        <source>configPrint_fontSizeProd</source>
        <translation>Cỡ chữ sản phẩm</translation>
    </message>
    <message id="configPrint_generalInfor">
        <source>configPrint_generalInfor</source>
        <translation>Thông tin chung</translation>
    </message>
    <message id="configPrint_invoiceDetailTitle">
        <source>configPrint_invoiceDetailTitle</source>
        <translation>Chi tiết hoá đơn</translation>
    </message>
    <message id="configPrint_notSelectVAT">
        <source>configPrint_notSelectVAT</source>
        <translation>Chưa chọn thuế suất</translation>
    </message>
    <message id="configPrint_orderInfor">
        <source>configPrint_orderInfor</source>
        <translation>Thông tin đơn hàng</translation>
    </message>
    <message id="configPrint_preview">
        <source>configPrint_preview</source>
        <translation>Xem trước mẫu hoá đơn</translation>
    </message>
    <message id="configPrint_previewAndSave">
        <source>configPrint_previewAndSave</source>
        <translation>Lưu và xem mẫu</translation>
    </message>
    <message id="configPrint_price">
        <source>configPrint_price</source>
        <translation>Đơn giá</translation>
    </message>
    <message id="configPrint_printBill">
        <source>configPrint_printBill</source>
        <translation>In hóa đơn</translation>
    </message>
    <message id="configPrint_printExample">
        <source>configPrint_printExample</source>
        <translation>In mẫu</translation>
    </message>
    <message id="configPrint_printHour">
        <source>configPrint_printHour</source>
        <translation>In giờ</translation>
    </message>
    <message id="configPrint_printerSetting">
        <source>configPrint_printerSetting</source>
        <translation>Thiết lập máy in</translation>
    </message>
    <message id="configPrint_quantitySort">
        <source>configPrint_quantitySort</source>
        <translation>S.L</translation>
    </message>
    <message id="configPrint_settingPortalLink">
        <source>configPrint_settingPortalLink</source>
        <translation>Cài đặt đường dẫn tra cứu</translation>
    </message>
    <message id="configPrint_shareBill">
        <source>configPrint_shareBill</source>
        <translation>Chia sẻ hoá đơn</translation>
    </message>
    <message id="configPrint_shareCancel">
        <source>configPrint_shareCancel</source>
        <translation>Huỷ chia sẻ</translation>
    </message>
    <message id="configPrint_shareFor">
        <source>configPrint_shareFor</source>
        <translation>Đã chia sẻ tới: @raw</translation>
    </message>
    <message id="configPrint_storeNumber">
        <source>configPrint_storeNumber</source>
        <translation>Số điện thoại cửa hàng</translation>
    </message>
    <message id="configPrint_vat">
        <source>configPrint_vat</source>
        <translation>Thuế suất</translation>
    </message>
    <message id="configPrint_messageConnectBluetoothFalse">
        <source>configPrint_messageConnectBluetoothFalse</source>
        <translation>Không thể kết nối Bluetooth, vui lòng bật Bluetooth và thử lại</translation>
    </message>
    <message id="configPrint_cannotConnectWithPrinter">
        <source>configPrint_cannotConnectWithPrinter</source>
        <translation>Không thể kết nối với máy in</translation>
    </message>
    <message id="configPrint_addNewPrinter">
        <source>configPrint_addNewPrinter</source>
        <translation>Thêm máy in mới</translation>
    </message>
    <message id="configPrint_notFoundArea">
        <source>configPrint_notFoundArea</source>
        <translation>Không có khu vực nào</translation>
    </message>
    <message id="configPrint_selectProcessingArea">
        <source>configPrint_selectProcessingArea</source>
        <translation>Chọn khu vực chế biến</translation>
    </message>
    <message id="configPrint_cancelSuccessMessage">
        <source>configPrint_cancelSuccessMessage</source>
        <translation>Đã huỷ số lượng @quantity sản phẩm @productName</translation>
    </message>
    <message id="configPrint_cancelSuccessMessageSimple">
        <source>configPrint_cancelSuccessMessageSimple</source>
        <translation>Đã huỷ thành công</translation>
    </message>
    <message id="configPrint_invalidIpAddress">
        <source>configPrint_invalidIpAddress</source>
        <translation>Địa chỉ IP của máy in không hợp lệ</translation>
    </message>
    <message id="configPrint_dishName">
        <source>configPrint_dishName</source>
        <translation>Tên món</translation>
    </message>
    <message id="configPrint_hintInputSizeText">
        <source>configPrint_hintInputSizeText</source>
        <translation>Ví dụ: 16</translation>
    </message>
    <message id="configPrint_recommendUse">
        <source>configPrint_recommendUse</source>
        <translation>Sử dụng # để xuống dòng</translation>
    </message>
    <message id="rsInoutward_accept">
        <source>rsInoutward_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="rsInoutward_addInventoryLabel">
        <source>rsInoutward_addInventoryLabel</source>
        <translation>Thêm tồn kho</translation>
    </message>
    <message id="rsInoutward_addProduct">
        <source>rsInoutward_addProduct</source>
        <translation>Thêm sản phẩm</translation>
    </message>
    <message id="rsInoutward_banking">
        <source>rsInoutward_banking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="rsInoutward_cash">
        <source>rsInoutward_cash</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="rsInoutward_createImportWarehouseLabel">
        <source>rsInoutward_createImportWarehouseLabel</source>
        <translation>Tạo phiếu nhập kho</translation>
    </message>
    <message id="rsInoutward_createExportWarehouseLabel">
        <source>rsInoutward_createExportWarehouseLabel</source>
        <translation>Tạo phiếu xuất kho</translation>
    </message>
    <message id="rsInoutward_currentInventory">
        <source>rsInoutward_currentInventory</source>
        <translation>Tồn kho hiện tại</translation>
    </message>
    <message id="rsInoutward_delete">
        <source>rsInoutward_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="rsInoutward_detailProduct">
        <source>rsInoutward_detailProduct</source>
        <translation>Chi tiết sản phẩm nhập</translation>
    </message>
    <message id="rsInoutward_detailExportProduct">
        <source>rsInoutward_detailExportProduct</source>
        <translation>Chi tiết sản phẩm xuất</translation>
    </message>
    <message id="rsInoutward_discount">
        <source>rsInoutward_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="rsInoutward_done">
        <source>rsInoutward_done</source>
        <translation>Xong</translation>
    </message>
    <message id="rsInoutward_errorEmptyProd">
        <source>rsInoutward_errorEmptyProd</source>
        <translation>Vui lòng chọn sản phẩm</translation>
    </message>
    <message id="rsInoutward_errorEmptySupplier">
        <source>rsInoutward_errorEmptySupplier</source>
        <translation>Vui lòng chọn nhà cung cấp</translation>
    </message>
    <message id="rsInoutward_errorEmptyValue">
        <source>rsInoutward_errorEmptyValue</source>
        <translation>Giá trị không được để trống</translation>
    </message>
    <message id="rsInoutward_fillOtherPrice">
        <source>rsInoutward_fillOtherPrice</source>
        <translation>Nhập chi phí khác</translation>
    </message>
    <message id="rsInoutward_finalPrice">
        <source>rsInoutward_finalPrice</source>
        <translation>Tổng cộng</translation>
    </message>
    <message id="rsInoutward_hintInPrice">
        <source>rsInoutward_hintInPrice</source>
        <translation>0</translation>
    </message>
    <message id="rsInoutward_hintSearchSupplier">
        <source>rsInoutward_hintSearchSupplier</source>
        <translation>Tìm kiếm nhà cung cấp</translation>
    </message>
    <message id="rsInoutward_import">
        <source>rsInoutward_import</source>
        <translation>Nhập kho</translation>
    </message>
    <message id="rsInoutward_export">
        <source>rsInoutward_export</source>
        <translation>Xuất kho</translation>
    </message>
    <message id="rsInoutward_importWarehouseLabel">
        <source>rsInoutward_importWarehouseLabel</source>
        <translation>Nhập kho</translation>
    </message>
    <message id="rsInoutward_inPrice">
        <source>rsInoutward_inPrice</source>
        <translation>Giá nhập</translation>
    </message>
    <message id="rsInoutward_inWard">
        <source>rsInoutward_inWard</source>
        <translation>Nhập kho</translation>
    </message>
    <message id="rsInoutward_outWard">
        <source>rsInoutward_outWard</source>
        <translation>Xuất kho</translation>
    </message>
    <message id="rsInoutward_labelAmountProd">
        <source>rsInoutward_labelAmountProd</source>
        <translation>Thành tiền</translation>
    </message>
    <message id="rsInoutward_labelInPrice">
        <source>rsInoutward_labelInPrice</source>
        <translation>Đơn giá nhập</translation>
    </message>
    <message id="rsInoutward_labelOutPrice">
        <source>rsInoutward_labelOutPrice</source>
        <translation>Đơn giá xuất</translation>
    </message>
    <message id="rsInoutward_listProduct">
        <source>rsInoutward_listProduct</source>
        <translation>Danh sách sản phẩm</translation>
    </message>
    <message id="rsInoutward_note">
        <source>rsInoutward_note</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="rsInoutward_orderInfo">
        <source>rsInoutward_orderInfo</source>
        <translation>Thông tin phiếu</translation>
    </message>
    <message id="rsInoutward_otherPrice">
        <source>rsInoutward_otherPrice</source>
        <translation>Chi phí khác</translation>
    </message>
    <message id="rsInoutward_paymentInfo">
        <source>rsInoutward_paymentInfo</source>
        <translation>Thông tin thanh toán</translation>
    </message>
    <message id="rsInoutward_quantity">
        <source>rsInoutward_quantity</source>
        <translation>Số lượng</translation>
    </message>
    <message id="rsInoutward_quickCreateProduct">
        <source>rsInoutward_quickCreateProduct</source>
        <translation>Tạo nhanh sản phẩm</translation>
    </message>
    <message id="rsInoutward_showInventory">
        <source>rsInoutward_showInventory</source>
        <translation>Theo dõi tồn kho</translation>
    </message>
    <message id="rsInoutward_supplier">
        <source>rsInoutward_supplier</source>
        <translation>Nhà cung cấp</translation>
    </message>
    <message id="rsInoutward_totalPrice">
        <source>rsInoutward_totalPrice</source>
        <translation>Tổng tiền hàng</translation>
    </message>
    <message id="rsInoutward_totalQuantity">
        <source>rsInoutward_totalQuantity</source>
        <translation>Tổng số lượng</translation>
    </message>
    <message id="rsInoutward_update">
        <source>rsInoutward_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="rsInoutward_vnd">
        <source>rsInoutward_vnd</source>
        <translation> ₫</translation>
    </message>
    <message id="rsInoutward_errorAddPrice">
        <source>rsInoutward_errorAddPrice</source>
        <translation>Vui lòng chọn sản phẩm trước khi thêm giảm giá</translation>
    </message>
    <message id="rsInoutward_configContinue">
        <source>rsInoutward_configContinue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="rsInoutward_paymentMethodValidate">
        <source>rsInoutward_paymentMethodValidate</source>
        <translation>Phương thức thanh toán không được để trống!</translation>
    </message>
    <message id="rsInoutward_funs">
        <source>rsInoutward_funs</source>
        <translation>Nguồn tiền</translation>
    </message>
    <message id="rsInoutward_hintSearch">
        <source>rsInoutward_hintSearch</source>
        <translation>Tìm kiếm sản phẩm</translation>
    </message>
    <message id="rsInoutward_confirmPaymentOrder">
        <source>rsInoutward_confirmPaymentOrder</source>
        <translation>Xác nhận thanh toán</translation>
    </message>
    <message id="rsInoutward_inWardMsg">
        <source>rsInoutward_inWardMsg</source>
        <translation>Tạo phiếu nhập kho thành công!</translation>
    </message>
    <message id="rsInoutward_outWardMsg">
        <source>rsInoutward_outWardMsg</source>
        <translation>Tạo phiếu xuất kho thành công!</translation>
    </message>
    <message id="rsInoutward_inWardUpdateMsg">
        <source>rsInoutward_inWardUpdateMsg</source>
        <translation>Cập nhật phiếu nhập kho thành công!</translation>
    </message>
    <message id="rsInoutward_outWardUpdateMsg">
        <source>rsInoutward_outWardUpdateMsg</source>
        <translation>Cập nhật phiếu xuất kho thành công!</translation>
    </message>
    <message id="rsInoutward_wardDeleteNoti">
        <source>rsInoutward_wardDeleteNoti</source>
        <translation>Bạn có chắc chắn muốn xoá phiếu này?</translation>
    </message>
    <message id="home_applyText">
        <source>home_applyText</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="home_april">
        <source>home_april</source>
        <translation>Tháng 4</translation>
    </message>
    <message id="home_august">
        <source>home_august</source>
        <translation>Tháng 8</translation>
    </message>
    <message id="home_billAll">
        <source>home_billAll</source>
        <translation>Tất cả đơn hàng</translation>
    </message>
    <message id="home_billProcess">
        <source>home_billProcess</source>
        <translation>Đơn hàng</translation>
    </message>
    <message id="home_billProcessing">
        <source>home_billProcessing</source>
        <translation>Đang xử lý</translation>
    </message>
    <message id="home_btnLabelSetup">
        <source>home_btnLabelSetup</source>
        <translation>Cấu hình</translation>
    </message>
    <message id="home_chartNoData">
        <source>home_chartNoData</source>
        <translation>Không có dữ liệu</translation>
    </message>
    <message id="home_choiceTime">
        <source>home_choiceTime</source>
        <translation>Chọn khoảng thời gian</translation>
    </message>
    <message id="home_configNotSelectPattern">
        <source>home_configNotSelectPattern</source>
        <translation>Bạn cần cấu hình để phát hành hoá đơn, vui lòng cấu hình để có thể đồng bộ đơn hàng thành hoá đơn hợp lệ theo quy định Thông tư 78</translation>
    </message>
    <message id="home_createBill">
        <source>home_createBill</source>
        <translation>Tạo đơn hàng</translation>
    </message>
    <message id="home_customer">
        <source>home_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="home_december">
        <source>home_december</source>
        <translation>Tháng 12</translation>
    </message>
    <message id="home_delete">
        <source>home_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="home_error">
        <source>home_error</source>
        <translation>Lỗi</translation>
    </message>
    <message id="home_errorEmail">
        <source>home_errorEmail</source>
        <translation>Email không hợp lệ</translation>
    </message>
    <message id="home_expense">
        <source>home_expense</source>
        <translation>Chi phí</translation>
    </message>
    <message id="home_february">
        <source>home_february</source>
        <translation>Tháng 2</translation>
    </message>
    <message id="home_filterInvoice">
        <source>home_filterInvoice</source>
        <translation>Bộ lọc</translation>
    </message>
    <message id="home_filterTitleHistory">
        <source>home_filterTitleHistory</source>
        <translation>Lịch sử lọc</translation>
    </message>
    <message id="home_fromDateText">
        <source>home_fromDateText</source>
        <translation>Từ ngày</translation>
    </message>
    <message id="home_hello">
        <source>home_hello</source>
        <translation>Xin chào</translation>
    </message>
    <message id="home_helperText">
        <source>home_helperText</source>
        <translation>Chọn thời gian để xem báo cáo</translation>
    </message>
    <message id="home_homeBill">
        <source>home_homeBill</source>
        <translation>Đơn hàng</translation>
    </message>
    <message id="home_homeFinance">
        <source>home_homeFinance</source>
        <translation>Tài chính</translation>
    </message>
    <message id="home_homeInvoice">
        <source>home_homeInvoice</source>
        <translation>Hoá đơn</translation>
    </message>
    <message id="home_homeRevenueByProduct">
        <source>home_homeRevenueByProduct</source>
        <translation>Doanh thu theo sản phẩm</translation>
    </message>
    <message id="home_homeRevenueByProductItemDetail">
        <source>home_homeRevenueByProductItemDetail</source>
        <translation>Chi tiết doanh thu sản phẩm</translation>
    </message>
    <message id="home_homeRevenueByProductItems">
        <source>home_homeRevenueByProductItems</source>
        <translation>sản phẩm</translation>
    </message>
    <message id="home_homeStockDetail">
        <source>home_homeStockDetail</source>
        <translation>Chi tiết tồn kho</translation>
    </message>
    <message id="home_invoice">
        <source>home_invoice</source>
        <translation>Hoá đơn</translation>
    </message>
    <message id="home_invoiceNotPublish">
        <source>home_invoiceNotPublish</source>
        <translation>Chưa phát hành</translation>
    </message>
    <message id="home_invoiceProcessing">
        <source>home_invoiceProcessing</source>
        <translation>Đang xử lý</translation>
    </message>
    <message id="home_invoiceTotal">
        <source>home_invoiceTotal</source>
        <translation>Tổng hoá đơn</translation>
    </message>
    <message id="home_invoicesDone">
        <source>home_invoicesDone</source>
        <translation>Đã phát hành</translation>
    </message>
    <message id="home_invoicesTCTCheckNotPublishYes">
        <source>home_invoicesTCTCheckNotPublishYes</source>
        <translation>CQT đã kiểm tra</translation>
    </message>
    <message id="home_january">
        <source>home_january</source>
        <translation>Tháng 1</translation>
    </message>
    <message id="home_july">
        <source>home_july</source>
        <translation>Tháng 7</translation>
    </message>
    <message id="home_june">
        <source>home_june</source>
        <translation>Tháng 6</translation>
    </message>
    <message id="home_labelBilvanto">
        <source>home_labelBilvanto</source>
        <translation>Hoá đơn điện tử Bilvanto</translation>
    </message>
    <message id="home_labelManageTable">
        <source>home_labelManageTable</source>
        <translation>Quản lý bàn</translation>
    </message>
    <message id="home_labelSuccess">
        <source>home_labelSuccess</source>
        <translation>Thành công</translation>
    </message>
    <message id="home_labelTableBooking">
        <source>home_labelTableBooking</source>
        <translation>Đặt bàn</translation>
    </message>
    <message id="home_lastWeek">
        <source>home_lastWeek</source>
        <translation>Tuần trước</translation>
    </message>
    <message id="home_linkBilvantoSort">
        <source>home_linkBilvantoSort</source>
        <translation>Kết nối Bilvanto</translation>
    </message>
    <message id="home_logoutBtn">
        <source>home_logoutBtn</source>
        <translation>Đăng xuất</translation>
    </message>
    <message id="home_logoutTitle">
        <source>home_logoutTitle</source>
        <translation>Quý khách muốn đăng xuất?</translation>
    </message>
    <message id="home_march">
        <source>home_march</source>
        <translation>Tháng 3</translation>
    </message>
    <message id="home_may">
        <source>home_may</source>
        <translation>Tháng 5</translation>
    </message>
    <message id="home_month">
        <source>home_month</source>
        <translation>Tháng</translation>
    </message>
    <message id="home_navToReportPage">
        <source>home_navToReportPage</source>
        <translation>Xem báo cáo</translation>
    </message>
    <message id="home_notificationConnectBilvanto">
        <source>home_notificationConnectBilvanto</source>
        <translation>Quý khách chưa kết nối hoá đơn điện tử Bilvanto. Kết nối ngay để phát hành hoá đơn từ đơn hàng.</translation>
    </message>
    <message id="home_november">
        <source>home_november</source>
        <translation>Tháng 11</translation>
    </message>
    <message id="home_october">
        <source>home_october</source>
        <translation>Tháng 10</translation>
    </message>
    <message id="home_optional">
        <source>home_optional</source>
        <translation>Tùy chọn</translation>
    </message>
    <message id="home_otherInvoice">
        <source>home_otherInvoice</source>
        <translation>Hoá đơn khác</translation>
    </message>
    <message id="home_past">
        <source>home_past</source>
        <translation>Trong quá khứ</translation>
    </message>
    <message id="home_product">
        <source>home_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="home_productChartFilterByDiscount">
        <source>home_productChartFilterByDiscount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="home_productChartFilterByProductDetailTitle">
        <source>home_productChartFilterByProductDetailTitle</source>
        <translation>Chi tiết sản phẩm</translation>
    </message>
    <message id="home_productChartFilterByProfit">
        <source>home_productChartFilterByProfit</source>
        <translation>Lợi nhuận</translation>
    </message>
    <message id="home_productChartFilterByQuantity">
        <source>home_productChartFilterByQuantity</source>
        <translation>Số lượng</translation>
    </message>
    <message id="home_productChartFilterByRevenue">
        <source>home_productChartFilterByRevenue</source>
        <translation>Doanh thu</translation>
    </message>
    <message id="home_productChartSumDiscount">
        <source>home_productChartSumDiscount</source>
        <translation>Tổng giảm giá</translation>
    </message>
    <message id="home_productChartSumProfit">
        <source>home_productChartSumProfit</source>
        <translation>Tổng lợi nhuận</translation>
    </message>
    <message id="home_productChartSumQuantity">
        <source>home_productChartSumQuantity</source>
        <translation>Tổng số lượng</translation>
    </message>
    <message id="home_productChartSumRevenue">
        <source>home_productChartSumRevenue</source>
        <translation>Tổng doanh thu</translation>
    </message>
    <message id="home_productChartViewAll">
        <source>home_productChartViewAll</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="home_productDetailNotEmpty">
        <source>home_productDetailNotEmpty</source>
        <translation>Không có sản phẩm nào</translation>
    </message>
    <message id="home_profit">
        <source>home_profit</source>
        <translation>Lợi nhuận</translation>
    </message>
    <message id="home_quantity">
        <source>home_quantity</source>
        <translation>Số lượng</translation>
    </message>
    <message id="home_quarter">
        <source>home_quarter</source>
        <translation>Quý</translation>
    </message>
    <message id="home_quarterFour">
        <source>home_quarterFour</source>
        <translation>Quý 4</translation>
    </message>
    <message id="home_quarterOne">
        <source>home_quarterOne</source>
        <translation>Quý 1</translation>
    </message>
    <message id="home_quarterThree">
        <source>home_quarterThree</source>
        <translation>Quý 3</translation>
    </message>
    <message id="home_quarterTwo">
        <source>home_quarterTwo</source>
        <translation>Quý 2</translation>
    </message>
    <message id="home_registerAccount">
        <source>home_registerAccount</source>
        <translation>Đăng ký tài khoản</translation>
    </message>
    <message id="home_registerChangedAcc">
        <source>home_registerChangedAcc</source>
        <translation>Thay đổi</translation>
    </message>
    <message id="home_registerContracter">
        <source>home_registerContracter</source>
        <translation>Người liên hệ</translation>
    </message>
    <message id="home_registerEmail">
        <source>home_registerEmail</source>
        <translation>Email liên hệ</translation>
    </message>
    <message id="home_registerPhone">
        <source>home_registerPhone</source>
        <translation>Số điện thoại liên hệ</translation>
    </message>
    <message id="home_removeFilterText">
        <source>home_removeFilterText</source>
        <translation>Bỏ lọc</translation>
    </message>
    <message id="home_report">
        <source>home_report</source>
        <translation>Báo cáo</translation>
    </message>
    <message id="home_revenue">
        <source>home_revenue</source>
        <translation>Doanh thu</translation>
    </message>
    <message id="home_saleInvoice">
        <source>home_saleInvoice</source>
        <translation>Hoá đơn bán hàng</translation>
    </message>
    <message id="home_saveInvType">
        <source>home_saveInvType</source>
        <translation>Lưu loại hoá đơn</translation>
    </message>
    <message id="home_seeMore">
        <source>home_seeMore</source>
        <translation>Xem thêm</translation>
    </message>
    <message id="home_sell">
        <source>home_sell</source>
        <translation>Bán hàng</translation>
    </message>
    <message id="home_shell_help">
        <source>home_shell_help</source>
        <translation>Cho phép xuất quá số lượng tồn, Hiển thị thông tin người mua hàng, Chương trình khuyến mại, Giảm trừ thuế,...</translation>
    </message>
    <message id="home_september">
        <source>home_september</source>
        <translation>Tháng 9</translation>
    </message>
    <message id="home_sevenDayAgo">
        <source>home_sevenDayAgo</source>
        <translation>7 ngày trước</translation>
    </message>
    <message id="home_shortCutKey">
        <source>home_shortCutKey</source>
        <translation>Phím tắt</translation>
    </message>
    <message id="home_staff">
        <source>home_staff</source>
        <translation>Nhân viên</translation>
    </message>
    <message id="home_stockCloseAmount">
        <source>home_stockCloseAmount</source>
        <translation>Giá trị cuối kỳ</translation>
    </message>
    <message id="home_stockCloseQuantity">
        <source>home_stockCloseQuantity</source>
        <translation>Tồn cuối kỳ</translation>
    </message>
    <message id="home_stockIW">
        <source>home_stockIW</source>
        <translation>Nhập</translation>
    </message>
    <message id="home_stockIWAmount">
        <source>home_stockIWAmount</source>
        <translation>Giá trị nhập</translation>
    </message>
    <message id="home_stockIWQuantity">
        <source>home_stockIWQuantity</source>
        <translation>Số lượng nhập</translation>
    </message>
    <message id="home_stockOW">
        <source>home_stockOW</source>
        <translation>Xuất</translation>
    </message>
    <message id="home_stockOWAmount">
        <source>home_stockOWAmount</source>
        <translation>Giá trị xuất</translation>
    </message>
    <message id="home_stockOWQuantity">
        <source>home_stockOWQuantity</source>
        <translation>Số lượng xuất</translation>
    </message>
    <message id="home_stockOpenAmount">
        <source>home_stockOpenAmount</source>
        <translation>Giá trị đầu kỳ</translation>
    </message>
    <message id="home_stockOpenQuantity">
        <source>home_stockOpenQuantity</source>
        <translation>Tồn đầu kỳ</translation>
    </message>
    <message id="home_stockProductOutOfStock">
        <source>home_stockProductOutOfStock</source>
        <translation>Sản phẩm hết hàng</translation>
    </message>
    <message id="home_stockQuantityLabel">
        <source>home_stockQuantityLabel</source>
        <translation>Số lượng tồn</translation>
    </message>
    <message id="home_stockRevenueLabel">
        <source>home_stockRevenueLabel</source>
        <translation>Giá trị tồn</translation>
    </message>
    <message id="home_stockTitle">
        <source>home_stockTitle</source>
        <translation>Tồn kho</translation>
    </message>
    <message id="home_stockWareHouse">
        <source>home_stockWareHouse</source>
        <translation>Kho hàng</translation>
    </message>
    <message id="home_suggestion">
        <source>home_suggestion</source>
        <translation>Gợi ý</translation>
    </message>
    <message id="home_textnoteRegister">
        <source>home_textnoteRegister</source>
        <translation>Vui lòng để lại thông tin, chúng tôi sẽ liên hệ với bạn sớm nhất.</translation>
    </message>
    <message id="home_thirtyDayAgo">
        <source>home_thirtyDayAgo</source>
        <translation>30 ngày trước</translation>
    </message>
    <message id="home_thisMonth">
        <source>home_thisMonth</source>
        <translation>Tháng này</translation>
    </message>
    <message id="home_thisWeek">
        <source>home_thisWeek</source>
        <translation>Tuần này</translation>
    </message>
    <message id="home_thisYear">
        <source>home_thisYear</source>
        <translation>Năm nay</translation>
    </message>
    <message id="home_timeText">
        <source>home_timeText</source>
        <translation>Thời gian</translation>
    </message>
    <message id="home_toDateText">
        <source>home_toDateText</source>
        <translation>Đến ngày</translation>
    </message>
    <message id="home_today">
        <source>home_today</source>
        <translation>Hôm nay</translation>
    </message>
    <message id="home_typeInvoice">
        <source>home_typeInvoice</source>
        <translation>Loại hoá đơn</translation>
    </message>
    <message id="home_validPhone">
        <source>home_validPhone</source>
        <translation>Số điện thoại không hợp lệ</translation>
    </message>
    <message id="home_vatInvoice">
        <source>home_vatInvoice</source>
        <translation>Hoá đơn GTGT</translation>
    </message>
    <message id="home_viewAll">
        <source>home_viewAll</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="home_vnd1">
        <source>home_vnd1</source>
        <translation>Đơn vị: đồng</translation>
    </message>
    <message id="home_wholeYear">
        <source>home_wholeYear</source>
        <translation>Cả năm</translation>
    </message>
    <message id="home_yesterday">
        <source>home_yesterday</source>
        <translation>Hôm qua</translation>
    </message>
    <message id="home_table">
        <source>home_table</source>
        <translation>Bàn</translation>
    </message>
    <message id="home_tagManager">
        <source>home_tagManager</source>
        <translation>Thẻ</translation>
    </message>
    <message id="home_voucher">
        <source>home_voucher</source>
        <translation>Voucher</translation>
    </message>
    <message id="home_processing_area">
        <source>home_processing_area</source>
        <translation>Chế biến</translation>
    </message>
    <message id="home_kitchen">
        <source>home_kitchen</source>
        <translation>Bếp</translation>
    </message>
    <message id="invoice_all">
        <source>invoice_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="invoice_invoiceStatusBillNotValid">
        <source>invoice_invoiceStatusBillNotValid</source>
        <translation>CQT không chấp nhận</translation>
    </message>
    <message id="invoice_invoiceStatusBillValid">
        <source>invoice_invoiceStatusBillValid</source>
        <translation>CQT đã chấp nhận</translation>
    </message>
    <message id="invoice_invoiceStatusChecking">
        <source>invoice_invoiceStatusChecking</source>
        <translation>Đang kiểm tra</translation>
    </message>
    <message id="invoice_invoiceStatusNewly">
        <source>invoice_invoiceStatusNewly</source>
        <translation>Mới tạo lập</translation>
    </message>
    <message id="invoice_invoiceStatusNotYetPublish">
        <source>invoice_invoiceStatusNotYetPublish</source>
        <translation>Chưa phát hành</translation>
    </message>
    <message id="invoice_invoiceYetCreate">
        <source>invoice_invoiceYetCreate</source>
        <translation>Chưa có hoá đơn nào</translation>
    </message>
    <message id="invoice_invoicestitle">
        <source>invoice_invoicestitle</source>
        <translation>Hoá đơn</translation>
    </message>
    <message id="invoice_messageConfirmPublishAInvoice">
        <source>invoice_messageConfirmPublishAInvoice</source>
        <translation>Bạn có chắc chắn muốn phát hành hoá đơn đã chọn không?</translation>
    </message>
    <message id="invoice_messageConfirmPublishInvoices">
        <source>invoice_messageConfirmPublishInvoices</source>
        <translation>Bạn có chắc chắn muốn phát hành @amount hóa đơn đã chọn không?</translation>
    </message>
    <message id="invoice_messegeNotifi">
        <source>invoice_messegeNotifi</source>
        <translation>Nhấn vào hoá đơn để xem chi tiết</translation>
    </message>
    <message id="invoice_publishAllInvoice">
        <source>invoice_publishAllInvoice</source>
        <translation>Phát hành tất cả</translation>
    </message>
    <message id="invoice_release">
        <source>invoice_release</source>
        <translation>Phát hành</translation>
    </message>
    <message id="invoice_resultSearch">
        <source>invoice_resultSearch</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="invoice_searchInvoiceHintKeyword">
        <source>invoice_searchInvoiceHintKeyword</source>
        <translation>Tìm theo số hoá đơn, tên khách hàng</translation>
    </message>
    <message id="invoice_searchInvoicesKeyword">
        <source>invoice_searchInvoicesKeyword</source>
        <translation>Tìm kiếm hoá đơn</translation>
    </message>
    <message id="invoice_selectAll">
        <source>invoice_selectAll</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message id="invoice_discountVatAmount">
        <source>invoice_discountVatAmount</source>
        <translation>Tiền giảm trừ thuế</translation>
    </message>
    <message id="invoice_invoiceDetailTitle">
        <source>invoice_invoiceDetailTitle</source>
        <translation>Chi tiết hoá đơn</translation>
    </message>
    <message id="invoice_total">
        <source>invoice_total</source>
        <translation>Tổng</translation>
    </message>
    <message id="invoice_notSelectVAT">
        <source>invoice_notSelectVAT</source>
        <translation>Chưa chọn thuế suất</translation>
    </message>
    <message id="invoice_discount">
        <source>invoice_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="invoice_billDetailTitleInv">
        <source>invoice_billDetailTitleInv</source>
        <translation>Chi tiết hoá đơn</translation>
    </message>
    <message id="invoice_pattern">
        <source>invoice_pattern</source>
        <translation>Mẫu số: </translation>
    </message>
    <message id="invoice_filterNoInvoiceEmpty">
        <source>invoice_filterNoInvoiceEmpty</source>
        <translation>Số: </translation>
    </message>
    <message id="invoice_previewTaxAuthorityCode">
        <source>invoice_previewTaxAuthorityCode</source>
        <translation>Mã CQT: </translation>
    </message>
    <message id="invoice_finalMoney">
        <source>invoice_finalMoney</source>
        <translation>Tổng tiền thanh toán</translation>
    </message>
    <message id="invoice_vatBillLabel">
        <source>invoice_vatBillLabel</source>
        <translation>Tiền thuế</translation>
    </message>
    <message id="invoice_saleBillLabel">
        <source>invoice_saleBillLabel</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="invoice_totalPay">
        <source>invoice_totalPay</source>
        <translation>Tổng tiền</translation>
    </message>
    <message id="invoice_totalBill">
        <source>invoice_totalBill</source>
        <translation>Tổng tiền hàng</translation>
    </message>
    <message id="invoice_viewInvoice">
        <source>invoice_viewInvoice</source>
        <translation>Xem hoá đơn</translation>
    </message>
    <message id="invoice_sendEmail">
        <source>invoice_sendEmail</source>
        <translation>Gửi email</translation>
    </message>
    <message id="invoice_releaseTitle">
        <source>invoice_releaseTitle</source>
        <translation>Phát hành</translation>
    </message>
    <message id="invoice_edit">
        <source>invoice_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="invoice_banking">
        <source>invoice_banking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="invoice_money">
        <source>invoice_money</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="invoice_reasonError">
        <source>invoice_reasonError</source>
        <translation>Nguyên nhân: </translation>
    </message>
    <message id="invoice_reasonErrorTax">
        <source>invoice_reasonErrorTax</source>
        <translation>Nguyên nhân từ CQT: </translation>
    </message>
    <message id="invoice_delete">
        <source>invoice_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="invoice_vat">
        <source>invoice_vat</source>
        <translation>Thuế suất</translation>
    </message>
    <message id="invoice_percentSpace">
        <source>invoice_percentSpace</source>
        <translation>%</translation>
    </message>
    <message id="invoice_productCodeDefault">
        <source>invoice_productCodeDefault</source>
        <translation>SPMD</translation>
    </message>
    <message id="invoice_invoiceNotifyEmailExist">
        <source>invoice_invoiceNotifyEmailExist</source>
        <translation>Địa chỉ email đã có trong danh sách</translation>
    </message>
    <message id="invoice_errorEmail">
        <source>invoice_errorEmail</source>
        <translation>Email không hợp lệ</translation>
    </message>
    <message id="invoice_invoiceDetailMailSuccess">
        <source>invoice_invoiceDetailMailSuccess</source>
        <translation>Gửi email thành công!</translation>
    </message>
    <message id="invoice_inputEmail">
        <source>invoice_inputEmail</source>
        <translation>Nhập email</translation>
    </message>
    <message id="invoice_invoiceDetailMailInput">
        <source>invoice_invoiceDetailMailInput</source>
        <translation>Gửi hoá đơn qua email</translation>
    </message>
    <message id="invoice_invoiceDetaiMailRecent">
        <source>invoice_invoiceDetaiMailRecent</source>
        <translation>Email đã gửi gần đây</translation>
    </message>
    <message id="invoice_customerNotifyEmailNull">
        <source>invoice_customerNotifyEmailNull</source>
        <translation>Vui lòng nhập email người nhận</translation>
    </message>
    <message id="invoice_send">
        <source>invoice_send</source>
        <translation>Gửi</translation>
    </message>
    <message id="invoice_errorInvoiceNotFound">
        <source>invoice_errorInvoiceNotFound</source>
        <translation>Không tìm thấy hoá đơn</translation>
    </message>
    <message id="invoice_messegeRequestDelete">
        <source>invoice_messegeRequestDelete</source>
        <translation>Bạn có chắc chắn muốn xoá hoá đơn này?</translation>
    </message>
    <message id="invoice_menu">
        <source>invoice_menu</source>
        <translation>Thao tác</translation>
    </message>
    <message id="invoice_confirmPublishInvoice">
        <source>invoice_confirmPublishInvoice</source>
        <translation>Bạn có chắc chắn muốn phát hành hoá đơn này?</translation>
    </message>
    <message id="invoice_day">
        <source>invoice_day</source>
        <translation>Ngày</translation>
    </message>
    <message id="filterInvoice_filterInvoice">
        <source>filterInvoice_filterInvoice</source>
        <translation>Bộ lọc</translation>
    </message>
    <message id="filterInvoice_timeText">
        <source>filterInvoice_timeText</source>
        <translation>Thời gian</translation>
    </message>
    <message id="filterInvoice_delete">
        <source>filterInvoice_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="filterInvoice_fromDateText">
        <source>filterInvoice_fromDateText</source>
        <translation>Từ ngày</translation>
    </message>
    <message id="filterInvoice_toDateText">
        <source>filterInvoice_toDateText</source>
        <translation>Đến ngày</translation>
    </message>
    <message id="filterInvoice_applyText">
        <source>filterInvoice_applyText</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="filterInvoice_optional">
        <source>filterInvoice_optional</source>
        <translation>Tùy chọn</translation>
    </message>
    <message id="filterInvoice_removeFilterText">
        <source>filterInvoice_removeFilterText</source>
        <translation>Bỏ lọc</translation>
    </message>
    <message id="filterInvoice_choiceTime">
        <source>filterInvoice_choiceTime</source>
        <translation>Chọn khoảng thời gian</translation>
    </message>
    <message id="filterInvoice_suggestion">
        <source>filterInvoice_suggestion</source>
        <translation>Gợi ý</translation>
    </message>
    <message id="filterInvoice_listSuggestion">
        <source>filterInvoice_listSuggestion</source>
        <translation>Gợi ý</translation>
    </message>
    <message id="filterInvoice_today">
        <source>filterInvoice_today</source>
        <translation>Hôm nay</translation>
    </message>
    <message id="filterInvoice_thisWeek">
        <source>filterInvoice_thisWeek</source>
        <translation>Tuần này</translation>
    </message>
    <message id="filterInvoice_lastWeek">
        <source>filterInvoice_lastWeek</source>
        <translation>Tuần trước</translation>
    </message>
    <message id="filterInvoice_thisMonth">
        <source>filterInvoice_thisMonth</source>
        <translation>Tháng này</translation>
    </message>
    <message id="filterInvoice_thisYear">
        <source>filterInvoice_thisYear</source>
        <translation>Năm nay</translation>
    </message>
    <message id="filterInvoice_wholeYear">
        <source>filterInvoice_wholeYear</source>
        <translation>Cả năm</translation>
    </message>
    <message id="filterInvoice_month">
        <source>filterInvoice_month</source>
        <translation>Tháng</translation>
    </message>
    <message id="filterInvoice_january">
        <source>filterInvoice_january</source>
        <translation>Tháng 1</translation>
    </message>
    <message id="filterInvoice_february">
        <source>filterInvoice_february</source>
        <translation>Tháng 2</translation>
    </message>
    <message id="filterInvoice_march">
        <source>filterInvoice_march</source>
        <translation>Tháng 3</translation>
    </message>
    <message id="filterInvoice_april">
        <source>filterInvoice_april</source>
        <translation>Tháng 4</translation>
    </message>
    <message id="filterInvoice_may">
        <source>filterInvoice_may</source>
        <translation>Tháng 5</translation>
    </message>
    <message id="filterInvoice_june">
        <source>filterInvoice_june</source>
        <translation>Tháng 6</translation>
    </message>
    <message id="filterInvoice_july">
        <source>filterInvoice_july</source>
        <translation>Tháng 7</translation>
    </message>
    <message id="filterInvoice_august">
        <source>filterInvoice_august</source>
        <translation>Tháng 8</translation>
    </message>
    <message id="filterInvoice_september">
        <source>filterInvoice_september</source>
        <translation>Tháng 9</translation>
    </message>
    <message id="filterInvoice_october">
        <source>filterInvoice_october</source>
        <translation>Tháng 10</translation>
    </message>
    <message id="filterInvoice_november">
        <source>filterInvoice_november</source>
        <translation>Tháng 11</translation>
    </message>
    <message id="filterInvoice_december">
        <source>filterInvoice_december</source>
        <translation>Tháng 12</translation>
    </message>
    <message id="filterInvoice_quarter">
        <source>filterInvoice_quarter</source>
        <translation>Quý</translation>
    </message>
    <message id="filterInvoice_quarterOne">
        <source>filterInvoice_quarterOne</source>
        <translation>Quý 1</translation>
    </message>
    <message id="filterInvoice_quarterTwo">
        <source>filterInvoice_quarterTwo</source>
        <translation>Quý 2</translation>
    </message>
    <message id="filterInvoice_quarterThree">
        <source>filterInvoice_quarterThree</source>
        <translation>Quý 3</translation>
    </message>
    <message id="filterInvoice_quarterFour">
        <source>filterInvoice_quarterFour</source>
        <translation>Quý 4</translation>
    </message>
    <message id="invoiceEdit_staffGetBackNoti">
        <source>invoiceEdit_staffGetBackNoti</source>
        <translation>Thông tin hoá đơn chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="invoiceEdit_editInvoice">
        <source>invoiceEdit_editInvoice</source>
        <translation>Sửa hoá đơn</translation>
    </message>
    <message id="invoiceEdit_updateStaffSuccess">
        <source>invoiceEdit_updateStaffSuccess</source>
        <translation>Cập nhật hoá đơn thành công!</translation>
    </message>
    <message id="invoiceEdit_money">
        <source>invoiceEdit_money</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="invoiceEdit_banking">
        <source>invoiceEdit_banking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="invoiceEdit_selectCustommer">
        <source>invoiceEdit_selectCustommer</source>
        <translation>Chọn khách hàng</translation>
    </message>
    <message id="invoiceEdit_arisingDate">
        <source>invoiceEdit_arisingDate</source>
        <translation>Ngày lập: </translation>
    </message>
    <message id="invoiceEdit_paymentMethod">
        <source>invoiceEdit_paymentMethod</source>
        <translation>Hình thức thanh toán</translation>
    </message>
    <message id="invoiceEdit_registerChangedAcc">
        <source>invoiceEdit_registerChangedAcc</source>
        <translation>Thay đổi</translation>
    </message>
    <message id="invoiceEdit_accept">
        <source>invoiceEdit_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="invoiceEdit_paymentMethodValidate">
        <source>invoiceEdit_paymentMethodValidate</source>
        <translation>Phương thức thanh toán không được để trống!</translation>
    </message>
    <message id="invoiceEdit_totalProductMoney">
        <source>invoiceEdit_totalProductMoney</source>
        <translation>Tổng tiền hàng</translation>
    </message>
    <message id="invoiceEdit_discount">
        <source>invoiceEdit_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="invoiceEdit_totalPreTax">
        <source>invoiceEdit_totalPreTax</source>
        <translation>Tổng tiền trước thuế</translation>
    </message>
    <message id="invoiceEdit_previewTotalVatAmount">
        <source>invoiceEdit_previewTotalVatAmount</source>
        <translation>Tổng tiền thuế</translation>
    </message>
    <message id="invoiceEdit_vat">
        <source>invoiceEdit_vat</source>
        <translation>Thuế suất</translation>
    </message>
    <message id="invoiceEdit_finalMoney">
        <source>invoiceEdit_finalMoney</source>
        <translation>Tổng tiền thanh toán</translation>
    </message>
    <message id="invoiceEdit_update">
        <source>invoiceEdit_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="printer_printer">
        <source>printer_printer</source>
        <translation>Kết nối máy in</translation>
    </message>
    <message id="printer_connecting">
        <source>printer_connecting</source>
        <translation>Đang kết nối...</translation>
    </message>
    <message id="printer_connect">
        <source>printer_connect</source>
        <translation>Kết nối</translation>
    </message>
    <message id="printer_orderInfor">
        <source>printer_orderInfor</source>
        <translation>Thông tin đơn hàng</translation>
    </message>
    <message id="printer_generalInfor">
        <source>printer_generalInfor</source>
        <translation>Thông tin chung</translation>
    </message>
    <message id="printer_ProdInfor">
        <source>printer_ProdInfor</source>
        <translation>Thông tin sản phẩm</translation>
    </message>
    <message id="productGroup_addProductGroup">
        <source>productGroup_addProductGroup</source>
        <translation>Thêm nhóm sản phẩm</translation>
    </message>
    <message id="productGroup_detailProductGroup">
        <source>productGroup_detailProductGroup</source>
        <translation>Chi tiết nhóm sản phẩm</translation>
    </message>
    <message id="productGroup_hintSearch">
        <source>productGroup_hintSearch</source>
        <translation>Tìm kiếm nhóm sản phẩm</translation>
    </message>
    <message id="productGroup_product">
        <source>productGroup_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="productGroup_productGroup">
        <source>productGroup_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="productGroup_productGroupEmpty">
        <source>productGroup_productGroupEmpty</source>
        <translation>Chưa có nhóm sản phẩm nào</translation>
    </message>
    <message id="productGroup_viewDetailProductGroup">
        <source>productGroup_viewDetailProductGroup</source>
        <translation>Nhấn vào nhóm sản phẩm để xem chi tiết</translation>
    </message>
    <message id="productGroup_resultSearch">
        <source>productGroup_resultSearch</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="productGroup_notFoundProductGroup">
        <source>productGroup_notFoundProductGroup</source>
        <translation>Không tìm thấy nhóm sản phẩm</translation>
    </message>
    <message id="productGroup_numberOfProductsAvailable">
        <source>productGroup_numberOfProductsAvailable</source>
        <translation>sản phẩm có sẵn</translation>
    </message>
    <message id="productGroupDetail_add">
        <source>productGroupDetail_add</source>
        <translation>Thêm</translation>
    </message>
    <message id="productGroupDetail_addProductGroup">
        <source>productGroupDetail_addProductGroup</source>
        <translation>Thêm nhóm sản phẩm</translation>
    </message>
    <message id="productGroupDetail_changeProductGroupSuccess">
        <source>productGroupDetail_changeProductGroupSuccess</source>
        <translation>Chỉnh sửa  nhóm sản phẩm thành công!</translation>
    </message>
    <message id="productGroupDetail_createProductGroupSuccess">
        <source>productGroupDetail_createProductGroupSuccess</source>
        <translation>Thêm nhóm sản phẩm thành công!</translation>
    </message>
    <message id="productGroupDetail_delete">
        <source>productGroupDetail_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="productGroupDetail_deleteSuccess">
        <source>productGroupDetail_deleteSuccess</source>
        <translation>Xoá nhóm sản phẩm thành công!</translation>
    </message>
    <message id="productGroupDetail_description">
        <source>productGroupDetail_description</source>
        <translation>Mô tả</translation>
    </message>
    <message id="productGroupDetail_editProductGroup">
        <source>productGroupDetail_editProductGroup</source>
        <translation>Chỉnh sửa danh mục</translation>
    </message>
    <message id="productGroupDetail_hintProductGroupDescription">
        <source>productGroupDetail_hintProductGroupDescription</source>
        <translation>Ví dụ: Thịt, cá, sữa, hoa quả</translation>
    </message>
    <message id="productGroupDetail_hintProductGroupName">
        <source>productGroupDetail_hintProductGroupName</source>
        <translation>Ví dụ: Thực phẩm</translation>
    </message>
    <message id="productGroupDetail_messageDeleteProductGroup">
        <source>productGroupDetail_messageDeleteProductGroup</source>
        <translation>Bạn có muốn xoá danh mục này không?</translation>
    </message>
    <message id="productGroupDetail_nameProductGroup">
        <source>productGroupDetail_nameProductGroup</source>
        <translation>Tên danh mục</translation>
    </message>
    <message id="productGroupDetail_save">
        <source>productGroupDetail_save</source>
        <translation>Lưu</translation>
    </message>
    <message id="profile_aboutUs">
        <source>profile_aboutUs</source>
        <translation>Về chúng tôi</translation>
    </message>
    <message id="profile_changeCompany">
        <source>profile_changeCompany</source>
        <translation>Thay đổi công ty</translation>
    </message>
    <message id="profile_configAccount">
        <source>profile_configAccount</source>
        <translation>Cấu hình tài khoản</translation>
    </message>
    <message id="profile_configAccountSuccess">
        <source>profile_configAccountSuccess</source>
        <translation>Cấu hình tài khoản thành công!</translation>
    </message>
    <message id="profile_connectingSuccess">
        <source>profile_connectingSuccess</source>
        <translation>Đã kết nối Bilvanto</translation>
    </message>
    <message id="profile_customer">
        <source>profile_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="profile_dark">
        <source>profile_dark</source>
        <translation>Tối</translation>
    </message>
    <message id="profile_fbLink">
        <source>profile_fbLink</source>
        <translation>@SUPPORT_COMMUNITY_URL@</translation>
    </message>
    <message id="profile_hotlineLink">
        <source>profile_hotlineLink</source>
        <translation>@SUPPORT_HOTLINE_URL@</translation>
    </message>
    <message id="profile_labelManageTable">
        <source>profile_labelManageTable</source>
        <translation>Quản lý bàn</translation>
    </message>
    <message id="profile_light">
        <source>profile_light</source>
        <translation>Sáng</translation>
    </message>
    <message id="profile_linkBilvanto">
        <source>profile_linkBilvanto</source>
        <translation>Kết nối hóa đơn Bilvanto</translation>
    </message>
    <message id="profile_linkBilvantoSort">
        <source>profile_linkBilvantoSort</source>
        <translation>Kết nối Bilvanto</translation>
    </message>
    <message id="profile_logout">
        <source>profile_logout</source>
        <translation>Đăng xuất</translation>
    </message>
    <message id="profile_logoutTitle">
        <source>profile_logoutTitle</source>
        <translation>Quý khách muốn đăng xuất?</translation>
    </message>
    <message id="profile_notShareSupport">
        <source>profile_notShareSupport</source>
        <translation>Chưa hỗ trợ chia sẻ ứng dụng trên nền tảng của bạn!</translation>
    </message>
    <message id="profile_product">
        <source>profile_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="profile_rateUs">
        <source>profile_rateUs</source>
        <translation>Đánh giá ứng dụng</translation>
    </message>
    <message id="profile_shareApp">
        <source>profile_shareApp</source>
        <translation>Chia sẻ ứng dụng</translation>
    </message>
    <message id="profile_staffManagement">
        <source>profile_staffManagement</source>
        <translation>Quản lý nhân viên</translation>
    </message>
    <message id="profile_theme">
        <source>profile_theme</source>
        <translation>Giao diện</translation>
    </message>
    <message id="profile_tutorial">
        <source>profile_tutorial</source>
        <translation>Hướng dẫn sử dụng</translation>
    </message>
    <message id="profile_history">
        <source>profile_history</source>
        <translation>Lịch sử của phiên bản</translation>
    </message>
    <message id="profile_zaloLink">
        <source>profile_zaloLink</source>
        <translation>@SUPPORT_CHAT_URL@</translation>
    </message>
    <message id="reservation_accept">
        <source>reservation_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="reservation_all">
        <source>reservation_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="reservation_buyerDefault">
        <source>reservation_buyerDefault</source>
        <translation>Khách lẻ</translation>
    </message>
    <message id="reservation_cancelReservation">
        <source>reservation_cancelReservation</source>
        <translation>Đã huỷ</translation>
    </message>
    <message id="reservation_customerCame">
        <source>reservation_customerCame</source>
        <translation>Khách đã đến</translation>
    </message>
    <message id="reservation_confirmCustomerCame">
        <source>reservation_confirmCustomerCame</source>
        <translation>Khách đã đến</translation>
    </message>
    <message id="reservation_customerName">
        <source>reservation_customerName</source>
        <translation>Tên khách hàng</translation>
    </message>
    <message id="reservation_dateCreate">
        <source>reservation_dateCreate</source>
        <translation>Ngày tạo</translation>
    </message>
    <message id="reservation_delete">
        <source>reservation_delete</source>
        <translation>Xoá đặt bàn</translation>
    </message>
    <message id="reservation_emptyReservation">
        <source>reservation_emptyReservation</source>
        <translation>Chưa có lịch đặt bàn nào</translation>
    </message>
    <message id="reservation_errorCountPeople">
        <source>reservation_errorCountPeople</source>
        <translation>Số người phải lớn hơn 0</translation>
    </message>
    <message id="reservation_exit">
        <source>reservation_exit</source>
        <translation>Thoát</translation>
    </message>
    <message id="reservation_hintCusName">
        <source>reservation_hintCusName</source>
        <translation>Ví dụ: Nguyễn Văn A</translation>
    </message>
    <message id="reservation_hintCusPhone">
        <source>reservation_hintCusPhone</source>
        <translation>Ví dụ: 0912345678</translation>
    </message>
    <message id="reservation_inProgressing">
        <source>reservation_inProgressing</source>
        <translation>Chờ xếp bàn</translation>
    </message>
    <message id="reservation_noteHint">
        <source>reservation_noteHint</source>
        <translation>Nhập ghi chú</translation>
    </message>
    <message id="reservation_noteTitle">
        <source>reservation_noteTitle</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="reservation_numberCustomer">
        <source>reservation_numberCustomer</source>
        <translation>Số người</translation>
    </message>
    <message id="reservation_numberCustomerHint">
        <source>reservation_numberCustomerHint</source>
        <translation>Nhập số người</translation>
    </message>
    <message id="reservation_orderTable">
        <source>reservation_orderTable</source>
        <translation>Thời gian đặt</translation>
    </message>
    <message id="reservation_phoneCustomer">
        <source>reservation_phoneCustomer</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="reservation_placeSelected">
        <source>reservation_placeSelected</source>
        <translation>Đã xếp bàn</translation>
    </message>
    <message id="reservation_reservation">
        <source>reservation_reservation</source>
        <translation>Đặt bàn</translation>
    </message>
    <message id="reservation_reservationAction">
        <source>reservation_reservationAction</source>
        <translation>Đặt bàn</translation>
    </message>
    <message id="reservation_reservationDetail">
        <source>reservation_reservationDetail</source>
        <translation>Chi tiết đặt bàn</translation>
    </message>
    <message id="reservation_reservationInfo">
        <source>reservation_reservationInfo</source>
        <translation>Thông tin đặt bàn</translation>
    </message>
    <message id="reservation_reservationWarningCame">
        <source>reservation_reservationWarningCame</source>
        <translation>Bạn có chắc khách hàng @nameCustomer đã tới?</translation>
    </message>
    <message id="reservation_reservationWarningCancel">
        <source>reservation_reservationWarningCancel</source>
        <translation>Bạn có chắc chắn muốn huỷ lịch đặt bàn này?</translation>
    </message>
    <message id="reservation_reservationWarningDelete">
        <source>reservation_reservationWarningDelete</source>
        <translation>Bạn có chắc chắn muốn xoá lịch đặt bàn này?</translation>
    </message>
    <message id="reservation_selectTableForCustomer">
        <source>reservation_selectTableForCustomer</source>
        <translation>Chọn bàn cho khách</translation>
    </message>
    <message id="reservation_timeReservationTitle">
        <source>reservation_timeReservationTitle</source>
        <translation>Thời gian đến</translation>
    </message>
    <message id="reservation_update">
        <source>reservation_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="staff_addStaff">
        <source>staff_addStaff</source>
        <translation>Thêm nhân viên</translation>
    </message>
    <message id="staff_createStaff">
        <source>staff_createStaff</source>
        <translation>Tạo mới nhân viên</translation>
    </message>
    <message id="staff_deleteStaffNoti">
        <source>staff_deleteStaffNoti</source>
        <translation>Bạn có chắc chắn muốn xoá nhân viên này?</translation>
    </message>
    <message id="staff_hintEmail">
        <source>staff_hintEmail</source>
        <translation>Ví dụ: nhanvien@gmail.com</translation>
    </message>
    <message id="staff_hintSearch">
        <source>staff_hintSearch</source>
        <translation>Tìm kiếm nhân viên</translation>
    </message>
    <message id="staff_hintStaffName">
        <source>staff_hintStaffName</source>
        <translation>Ví dụ: Nguyễn Văn A</translation>
    </message>
    <message id="staff_infomationStaff">
        <source>staff_infomationStaff</source>
        <translation>Thông tin nhân viên</translation>
    </message>
    <message id="staff_phoneValidate">
        <source>staff_phoneValidate</source>
        <translation>Số điện thoại không hợp lệ</translation>
    </message>
    <message id="staff_selectRole">
        <source>staff_selectRole</source>
        <translation>Chọn chức vụ</translation>
    </message>
    <message id="staff_staff">
        <source>staff_staff</source>
        <translation>Nhân viên</translation>
    </message>
    <message id="staff_staffGetBackNoti">
        <source>staff_staffGetBackNoti</source>
        <translation>Thông tin nhân viên chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="staff_staffHintSearch">
        <source>staff_staffHintSearch</source>
        <translation>Tìm theo tên hoặc số điện thoại</translation>
    </message>
    <message id="staff_staffListEmpty">
        <source>staff_staffListEmpty</source>
        <translation>Chưa có nhân viên nào</translation>
    </message>
    <message id="staff_staffNameLabel">
        <source>staff_staffNameLabel</source>
        <translation>Tên nhân viên</translation>
    </message>
    <message id="staff_viewDetailStaff">
        <source>staff_viewDetailStaff</source>
        <translation>Nhấn vào nhân viên để xem chi tiết</translation>
    </message>
    <message id="staffDetail_add">
        <source>staffDetail_add</source>
        <translation>Thêm</translation>
    </message>
    <message id="staffDetail_createStaff">
        <source>staffDetail_createStaff</source>
        <translation>Tạo mới nhân viên</translation>
    </message>
    <message id="staffDetail_createStaffSuccess">
        <source>staffDetail_createStaffSuccess</source>
        <translation>Thêm nhân viên thành công!</translation>
    </message>
    <message id="staffDetail_delete">
        <source>staffDetail_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="staffDetail_deleteStaffNoti">
        <source>staffDetail_deleteStaffNoti</source>
        <translation>Tất cả quyền của nhân viên này sẽ được thu hồi, nhân viên sẽ không thể vào cửa hàng của bạn. Bạn có chắc chắn muốn thực hiện?</translation>
    </message>
    <message id="staffDetail_deleteStaffSuccess">
        <source>staffDetail_deleteStaffSuccess</source>
        <translation>Xóa nhân viên thành công</translation>
    </message>
    <message id="staffDetail_email">
        <source>staffDetail_email</source>
        <translation>Email</translation>
    </message>
    <message id="staffDetail_emailSignIn">
        <source>staffDetail_emailSignIn</source>
        <translation>Email đăng nhập</translation>
    </message>
    <message id="staffDetail_hintPhone">
        <source>staffDetail_hintPhone</source>
        <translation>Ví dụ: 0912345678</translation>
    </message>
    <message id="staffDetail_hintStaffName">
        <source>staffDetail_hintStaffName</source>
        <translation>Ví dụ: Nguyễn Văn A</translation>
    </message>
    <message id="staffDetail_infomationStaff">
        <source>staffDetail_infomationStaff</source>
        <translation>Thông tin nhân viên</translation>
    </message>
    <message id="staffDetail_phoneNumber">
        <source>staffDetail_phoneNumber</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="staffDetail_phoneSignIn">
        <source>staffDetail_phoneSignIn</source>
        <translation>Số điện thoại đăng nhập</translation>
    </message>
    <message id="staffDetail_pleaseSelectedRole">
        <source>staffDetail_pleaseSelectedRole</source>
        <translation>Chức vụ của nhân viên là bắt buộc</translation>
    </message>
    <message id="staffDetail_staffGetBackNoti">
        <source>staffDetail_staffGetBackNoti</source>
        <translation>Thông tin nhân viên chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="staffDetail_staffNameLabel">
        <source>staffDetail_staffNameLabel</source>
        <translation>Tên nhân viên</translation>
    </message>
    <message id="staffDetail_update">
        <source>staffDetail_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="staffDetail_updateStaffSuccess">
        <source>staffDetail_updateStaffSuccess</source>
        <translation>Cập nhật thông tin thành công!</translation>
    </message>
    <message id="staffDetail_errorUserNameBE">
        <source>staffDetail_errorUserNameBE</source>
        <translation>Tên đăng nhập</translation>
    </message>
    <message id="staffDetail_errorPhoneNumberEmpty">
        <source>staffDetail_errorPhoneNumberEmpty</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="staffDetail_searchCompany">
        <source>staffDetail_searchCompany</source>
        <translation>Tìm kiếm công ty</translation>
    </message>
    <message id="table_accept">
        <source>table_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="table_addTable">
        <source>table_addTable</source>
        <translation>Thêm bàn</translation>
    </message>
    <message id="table_all">
        <source>table_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="table_area">
        <source>table_area</source>
        <translation>Khu vực</translation>
    </message>
    <message id="table_bill">
        <source>table_bill</source>
        <translation>Đơn</translation>
    </message>
    <message id="table_create">
        <source>table_create</source>
        <translation>Tạo mới</translation>
    </message>
    <message id="table_createArea">
        <source>table_createArea</source>
        <translation>Thêm khu vực</translation>
    </message>
    <message id="table_createNewBill">
        <source>table_createNewBill</source>
        <translation>Tạo đơn mới</translation>
    </message>
    <message id="table_deleteArea">
        <source>table_deleteArea</source>
        <translation>Xoá khu vực</translation>
    </message>
    <message id="table_deleteAreaWarning">
        <source>table_deleteAreaWarning</source>
        <translation>Bạn có chắc chắn muốn xoá khu vực này?</translation>
    </message>
    <message id="table_deleteAreaWhenCreating">
        <source>table_deleteAreaWhenCreating</source>
        <translation>Không thể xoá khu vực khi đang tạo bàn</translation>
    </message>
    <message id="table_deleteTable">
        <source>table_deleteTable</source>
        <translation>Xoá bàn</translation>
    </message>
    <message id="table_deleteTableWarning">
        <source>table_deleteTableWarning</source>
        <translation>Bạn có chắc chắn muốn xoá bàn này?</translation>
    </message>
    <message id="table_edit">
        <source>table_edit</source>
        <translation>Chỉnh sửa</translation>
    </message>
    <message id="table_editAreaName">
        <source>table_editAreaName</source>
        <translation>Sửa tên khu vực</translation>
    </message>
    <message id="table_editTable">
        <source>table_editTable</source>
        <translation>Sửa bàn</translation>
    </message>
    <message id="table_emptyTable">
        <source>table_emptyTable</source>
        <translation>Bàn trống</translation>
    </message>
    <message id="table_fillAreaName">
        <source>table_fillAreaName</source>
        <translation>Nhập tên khu vực</translation>
    </message>
    <message id="table_hintAddTable">
        <source>table_hintAddTable</source>
        <translation>Ví dụ: Bàn 1</translation>
    </message>
    <message id="table_hintSearchArea">
        <source>table_hintSearchArea</source>
        <translation>Tìm kiếm khu vực</translation>
    </message>
    <message id="table_labelManageTable">
        <source>table_labelManageTable</source>
        <translation>Quản lý bàn</translation>
    </message>
    <message id="table_listBillOfTable">
        <source>table_listBillOfTable</source>
        <translation>Danh sách đơn của bàn</translation>
    </message>
    <message id="table_nameArea">
        <source>table_nameArea</source>
        <translation>Tên khu vực</translation>
    </message>
    <message id="table_nameTable">
        <source>table_nameTable</source>
        <translation>Tên bàn</translation>
    </message>
    <message id="table_notChangeAreaMsg">
        <source>table_notChangeAreaMsg</source>
        <translation>Khu vực đang có bàn phục vụ, không thể chỉnh sửa</translation>
    </message>
    <message id="table_notChangeTableMsg">
        <source>table_notChangeTableMsg</source>
        <translation>Bàn đang có đơn hàng, không thể chỉnh sửa</translation>
    </message>
    <message id="table_notFoundArea">
        <source>table_notFoundArea</source>
        <translation>Không có khu vực nào</translation>
    </message>
    <message id="table_tableSetting">
        <source>table_tableSetting</source>
        <translation>Thiết lập bàn</translation>
    </message>
    <message id="table_update">
        <source>table_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="table_usedTable">
        <source>table_usedTable</source>
        <translation>Đang phục vụ</translation>
    </message>
    <message id="table_apply">
        <source>table_apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="table_empty">
        <source>table_empty</source>
        <translation>Còn trống: @amount</translation>
    </message>
    <message id="table_quantity">
        <source>table_quantity</source>
        <translation>@amount đơn</translation>
    </message>
    <message id="table_hours">
        <source>table_hours</source>
        <translation>@hours giờ</translation>
    </message>
    <message id="table_day">
        <source>table_day</source>
        <translation>@day ngày</translation>
    </message>
    <message id="table_minues">
        <source>table_minues</source>
        <translation>@minues phút</translation>
    </message>
    <message id="table_second">
        <source>table_second</source>
        <translation>@second giây</translation>
    </message>
    <message id="table_zeroSecond">
        <source>table_zeroSecond</source>
        <translation>0 giây</translation>
    </message>
    <message id="wareHouse_all">
        <source>wareHouse_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="wareHouse_classify">
        <source>wareHouse_classify</source>
        <translation>Phân loại</translation>
    </message>
    <message id="wareHouse_copied">
        <source>wareHouse_copied</source>
        <translation>Đã sao chép</translation>
    </message>
    <message id="wareHouse_costIncrred">
        <source>wareHouse_costIncrred</source>
        <translation>Chi phí phát sinh</translation>
    </message>
    <message id="wareHouse_customer">
        <source>wareHouse_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="wareHouse_decrease">
        <source>wareHouse_decrease</source>
        <translation>Giảm</translation>
    </message>
    <message id="wareHouse_description">
        <source>wareHouse_description</source>
        <translation>Diễn giải</translation>
    </message>
    <message id="wareHouse_discount">
        <source>wareHouse_discount</source>
        <translation>Giảm giá</translation>
    </message>
    <message id="wareHouse_emptyDetail">
        <source>wareHouse_emptyDetail</source>
        <translation>Nhấn vào phiếu để xem chi tiết</translation>
    </message>
    <message id="wareHouse_exportGoods">
        <source>wareHouse_exportGoods</source>
        <translation>Xuất kho</translation>
    </message>
    <message id="wareHouse_filter">
        <source>wareHouse_filter</source>
        <translation>Lọc</translation>
    </message>
    <message id="wareHouse_filterWith">
        <source>wareHouse_filterWith</source>
        <translation>Lọc theo</translation>
    </message>
    <message id="wareHouse_hintSearch">
        <source>wareHouse_hintSearch</source>
        <translation>Tìm theo số phiếu</translation>
    </message>
    <message id="wareHouse_importGoods">
        <source>wareHouse_importGoods</source>
        <translation>Nhập kho</translation>
    </message>
    <message id="wareHouse_listProduct">
        <source>wareHouse_listProduct</source>
        <translation>Danh sách sản phẩm</translation>
    </message>
    <message id="wareHouse_no">
        <source>wareHouse_no</source>
        <translation>Số phiếu</translation>
    </message>
    <message id="wareHouse_note">
        <source>wareHouse_note</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="wareHouse_paymentDetail">
        <source>wareHouse_paymentDetail</source>
        <translation>Thông tin thanh toán</translation>
    </message>
    <message id="wareHouse_quantity">
        <source>wareHouse_quantity</source>
        <translation>Số mặt hàng</translation>
    </message>
    <message id="wareHouse_shipment">
        <source>wareHouse_shipment</source>
        <translation>Số phiếu</translation>
    </message>
    <message id="wareHouse_supplierName">
        <source>wareHouse_supplierName</source>
        <translation>Nhà cung cấp</translation>
    </message>
    <message id="wareHouse_textDivider">
        <source>wareHouse_textDivider</source>
        <translation> -</translation>
    </message>
    <message id="wareHouse_thisMonth">
        <source>wareHouse_thisMonth</source>
        <translation>Tháng này</translation>
    </message>
    <message id="wareHouse_time">
        <source>wareHouse_time</source>
        <translation>Thời gian</translation>
    </message>
    <message id="wareHouse_today">
        <source>wareHouse_today</source>
        <translation>Hôm nay</translation>
    </message>
    <message id="wareHouse_totalAmount">
        <source>wareHouse_totalAmount</source>
        <translation>Tổng tiền</translation>
    </message>
    <message id="wareHouse_totalAmountGoods">
        <source>wareHouse_totalAmountGoods</source>
        <translation>Tổng tiền hàng</translation>
    </message>
    <message id="wareHouse_totalQuantity">
        <source>wareHouse_totalQuantity</source>
        <translation>Tổng số lượng</translation>
    </message>
    <message id="wareHouse_typeWard">
        <source>wareHouse_typeWard</source>
        <translation>Loại phiếu</translation>
    </message>
    <message id="wareHouse_warehouse">
        <source>wareHouse_warehouse</source>
        <translation>Kho hàng</translation>
    </message>
    <message id="wareHouse_warehouseImportDetail">
        <source>wareHouse_warehouseImportDetail</source>
        <translation>Chi tiết phiếu nhập kho</translation>
    </message>
    <message id="wareHouse_yesterday">
        <source>wareHouse_yesterday</source>
        <translation>Hôm qua</translation>
    </message>
    <message id="wareHouse_orderInfo">
        <source>wareHouse_orderInfo</source>
        <translation>Thông tin phiếu</translation>
    </message>
    <message id="wareHouse_warehouseExportDetail">
        <source>wareHouse_warehouseExportDetail</source>
        <translation>Chi tiết phiếu xuất kho</translation>
    </message>
    <message id="device_deviceHelp">
        <source>device_deviceHelp</source>
        <translation>Bạn vui lòng đặt tên cho thiết bị đang sử dụng này để đăng ký với TALLYRA.</translation>
    </message>
    <message id="device_deviceInfo">
        <source>device_deviceInfo</source>
        <translation>Thông tin thiết bị</translation>
    </message>
    <message id="device_deviceInfoNote">
        <source>device_deviceInfoNote</source>
        <translation>Mã số sử dụng để tạo mã cơ quan thuế phát hành hóa đơn điện tử</translation>
    </message>
    <message id="device_deviceName">
        <source>device_deviceName</source>
        <translation>Tên thiết bị</translation>
    </message>
    <message id="device_deviceNameInfo">
        <source>device_deviceNameInfo</source>
        <translation>Thông tin thiết bị đã đăng ký</translation>
    </message>
    <message id="device_inputDeviceName">
        <source>device_inputDeviceName</source>
        <translation>Nhập tên thiết bị</translation>
    </message>
    <message id="device_newDeviceNoti">
        <source>device_newDeviceNoti</source>
        <translation>Thiết bị mới, vui lòng đặt tên để đăng ký</translation>
    </message>
    <message id="device_usedDeviceNoti">
        <source>device_usedDeviceNoti</source>
        <translation>Tên thiết bị đã được sử dụng, vui lòng chọn tên khác</translation>
    </message>
    <message id="label_accept">
        <source>label_accept</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="label_add">
        <source>label_add</source>
        <translation>Thêm</translation>
    </message>
    <message id="label_addMore">
        <source>label_addMore</source>
        <translation>Tạo thêm</translation>
    </message>
    <message id="label_addProductSuccess">
        <source>label_addProductSuccess</source>
        <translation>Thêm sản phẩm thành công</translation>
    </message>
    <message id="label_appName">
        <source>label_appName</source>
        <translation>Tallyra</translation>
    </message>
    <message id="label_arisingDate">
        <source>label_arisingDate</source>
        <translation>Ngày tạo lập</translation>
    </message>
    <message id="label_bill">
        <source>label_bill</source>
        <translation>Đơn hàng</translation>
    </message>
    <message id="label_buyerDefault">
        <source>label_buyerDefault</source>
        <translation>Khách lẻ</translation>
    </message>
    <message id="label_cancel">
        <source>label_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="label_cancelBill">
        <source>label_cancelBill</source>
        <translation>Hủy đơn hàng</translation>
    </message>
    <message id="label_cash">
        <source>label_cash</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="label_changeInvoice">
        <source>label_changeInvoice</source>
        <translation>Sửa hoá đơn</translation>
    </message>
    <message id="label_clickOrderToSeeDetail">
        <source>label_clickOrderToSeeDetail</source>
        <translation>Nhấn vào đơn hàng để xem chi tiết</translation>
    </message>
    <message id="label_close">
        <source>label_close</source>
        <translation>Đóng</translation>
    </message>
    <message id="label_confirm">
        <source>label_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="label_contactTitle">
        <source>label_contactTitle</source>
        <translation>Liên hệ</translation>
    </message>
    <message id="label_copy">
        <source>label_copy</source>
        <translation>Sao chép</translation>
    </message>
    <message id="label_create">
        <source>label_create</source>
        <translation>Tạo</translation>
    </message>
    <message id="label_dataEmpty">
        <source>label_dataEmpty</source>
        <translation>Không có dữ liệu</translation>
    </message>
    <message id="label_defaultDeviceCode">
        <source>label_defaultDeviceCode</source>
        <translation>000</translation>
    </message>
    <message id="label_delete">
        <source>label_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="label_deleteAll">
        <source>label_deleteAll</source>
        <translation>Xóa tất cả</translation>
    </message>
    <message id="label_edit">
        <source>label_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="label_empty">
        <source>label_empty</source>
        <translation>Trống</translation>
    </message>
    <message id="label_error">
        <source>label_error</source>
        <translation>Lỗi</translation>
    </message>
    <message id="label_errorCode">
        <source>label_errorCode</source>
        <translation>Mã lỗi :</translation>
    </message>
    <message id="label_esc">
        <source>label_esc</source>
        <translation>Thoát</translation>
    </message>
    <message id="label_exitApp">
        <source>label_exitApp</source>
        <translation>Chạm lần nữa để thoát</translation>
    </message>
    <message id="label_filter">
        <source>label_filter</source>
        <translation>Lọc</translation>
    </message>
    <message id="label_find">
        <source>label_find</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message id="label_findNameCategory">
        <source>label_findNameCategory</source>
        <translation>Tìm tên danh mục</translation>
    </message>
    <message id="label_hintSearch">
        <source>label_hintSearch</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message id="label_home">
        <source>label_home</source>
        <translation>Trang chủ</translation>
    </message>
    <message id="label_inputEmail">
        <source>label_inputEmail</source>
        <translation>Nhập email</translation>
    </message>
    <message id="label_invoice">
        <source>label_invoice</source>
        <translation>Hóa đơn</translation>
    </message>
    <message id="label_invoiceNewly">
        <source>label_invoiceNewly</source>
        <translation>-------</translation>
    </message>
    <message id="label_keyWord">
        <source>label_keyWord</source>
        <translation>Từ khoá: </translation>
    </message>
    <message id="label_menu">
        <source>label_menu</source>
        <translation>Thao tác</translation>
    </message>
    <message id="label_next">
        <source>label_next</source>
        <translation>Tiếp</translation>
    </message>
    <message id="label_noOrderYet">
        <source>label_noOrderYet</source>
        <translation>Không có đơn hàng nào</translation>
    </message>
    <message id="label_notification">
        <source>label_notification</source>
        <translation>Thông báo</translation>
    </message>
    <message id="label_numberInvoice">
        <source>label_numberInvoice</source>
        <translation>Số hóa đơn</translation>
    </message>
    <message id="label_openSettings">
        <source>label_openSettings</source>
        <translation>Mở cài đặt</translation>
    </message>
    <message id="label_other">
        <source>label_other</source>
        <translation>Khác</translation>
    </message>
    <message id="label_paste">
        <source>label_paste</source>
        <translation>Dán</translation>
    </message>
    <message id="label_pattern">
        <source>label_pattern</source>
        <translation>Mẫu số: </translation>
    </message>
    <message id="label_paymentDetail">
        <source>label_paymentDetail</source>
        <translation>Chi tiết thanh toán</translation>
    </message>
    <message id="label_paymentMethod">
        <source>label_paymentMethod</source>
        <translation>Hình thức thanh toán</translation>
    </message>
    <message id="label_permissionHelper">
        <source>label_permissionHelper</source>
        <translation>Tallyra không có quyền truy cập trên thiết bị của bạn. Vui lòng cấp thêm quyền cho ứng dụng để tiếp tục thao tác</translation>
    </message>
    <message id="label_phoneNumber">
        <source>label_phoneNumber</source>
        <translation>Hotline: @SUPPORT_HOTLINE@</translation>
    </message>
    <message id="label_product">
        <source>label_product</source>
        <translation>Danh sách sản phẩm</translation>
    </message>
    <message id="label_rePrint">
        <source>label_rePrint</source>
        <translation>In lại</translation>
    </message>
    <message id="label_receiveNotifi">
        <source>label_receiveNotifi</source>
        <translation>Nhận thông báo</translation>
    </message>
    <message id="label_refuse">
        <source>label_refuse</source>
        <translation>Từ chối</translation>
    </message>
    <message id="label_registerTitle">
        <source>label_registerTitle</source>
        <translation>Đăng ký</translation>
    </message>
    <message id="label_release">
        <source>label_release</source>
        <translation>Phát hành</translation>
    </message>
    <message id="label_sale">
        <source>label_sale</source>
        <translation>Khuyến mại</translation>
    </message>
    <message id="label_selectVAT">
        <source>label_selectVAT</source>
        <translation>Chọn giá trị thuế</translation>
    </message>
    <message id="label_send">
        <source>label_send</source>
        <translation>Gửi</translation>
    </message>
    <message id="label_sendEmail">
        <source>label_sendEmail</source>
        <translation>Gửi mail</translation>
    </message>
    <message id="label_serial">
        <source>label_serial</source>
        <translation>Ký hiệu: </translation>
    </message>
    <message id="label_setUpLater">
        <source>label_setUpLater</source>
        <translation>Cài đặt sau</translation>
    </message>
    <message id="label_setting">
        <source>label_setting</source>
        <translation>Cài đặt</translation>
    </message>
    <message id="label_share">
        <source>label_share</source>
        <translation>Chia sẻ</translation>
    </message>
    <message id="label_skip">
        <source>label_skip</source>
        <translation>Bỏ qua</translation>
    </message>
    <message id="label_success">
        <source>label_success</source>
        <translation>Thành công!</translation>
    </message>
    <message id="label_supportCus">
        <source>label_supportCus</source>
        <translation>Hỗ trợ khách hàng</translation>
    </message>
    <message id="label_taxAuthorityCodeDefault">
        <source>label_taxAuthorityCodeDefault</source>
        <translation>00-00-00000-00000000000</translation>
    </message>
    <message id="label_totalPay">
        <source>label_totalPay</source>
        <translation>Tổng tiền</translation>
    </message>
    <message id="label_tryAgain">
        <source>label_tryAgain</source>
        <translation>Thử lại</translation>
    </message>
    <message id="label_understood">
        <source>label_understood</source>
        <translation>Đã hiểu</translation>
    </message>
    <message id="label_update">
        <source>label_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="label_viewInvoice">
        <source>label_viewInvoice</source>
        <translation>Xem hóa đơn</translation>
    </message>
    <message id="label_warning">
        <source>label_warning</source>
        <translation>Cảnh báo</translation>
    </message>
    <message id="label_new">
        <source>label_new</source>
        <translation>Mới</translation>
    </message>
    <message id="connectInternet_messagePleaseConnectToInternet">
        <source>connectInternet_messagePleaseConnectToInternet</source>
        <translation>Bạn vui lòng kiểm tra kết nối internet để sử dụng tính năng khác</translation>
    </message>
    <message id="connectInternet_messageUseCreateProduct">
        <source>connectInternet_messageUseCreateProduct</source>
        <translation>Chỉ sử dụng được tính năng tạo đơn và in đơn hàng</translation>
    </message>
    <message id="connectInternet_messageUseNoInternet">
        <source>connectInternet_messageUseNoInternet</source>
        <translation>Bạn đang không kết nối đến hệ thống TALLYRA</translation>
    </message>
    <message id="connectInternet_modeNoInternetRecommend">
        <source>connectInternet_modeNoInternetRecommend</source>
        <translation>Chỉ sử dụng được tính năng tạo đơn và in đơn hàng ở chế độ này</translation>
    </message>
    <message id="connectInternet_offlineContent">
        <source>connectInternet_offlineContent</source>
        <translation>Bạn vui lòng kết nối lại internet hoặc chuyển về sử dụng chế độ Offline.</translation>
    </message>
    <message id="connectInternet_offlineMode">
        <source>connectInternet_offlineMode</source>
        <translation>Chế độ offline</translation>
    </message>
    <message id="error_error177">
        <source>error_error177</source>
        <translation>Tài khoản không hợp lệ. Quý khách vui lòng ĐĂNG NHẬP lại hoặc liên hệ với bộ phận hỗ trợ!</translation>
    </message>
    <message id="error_error302">
        <source>error_error302</source>
        <translation>Mã số thuế không chính xác. Quý khách vui lòng kiểm tra lại</translation>
    </message>
    <message id="error_error400">
        <source>error_error400</source>
        <translation>Dữ liệu gửi đi không hợp lệ!</translation>
    </message>
    <message id="error_error401">
        <source>error_error401</source>
        <translation>Phiên đăng nhập đã hết hạn. Quý khách vui lòng đăng nhập lại</translation>
    </message>
    <message id="error_error404">
        <source>error_error404</source>
        <translation>Không tìm thấy đường dẫn này, xin vui lòng liên hệ Admin</translation>
    </message>
    <message id="error_error405">
        <source>error_error405</source>
        <translation>Sai phương thức gửi lên, xin vui lòng liên hệ Admin</translation>
    </message>
    <message id="error_error502">
        <source>error_error502</source>
        <translation>Server đang bảo trì. Quý khách vui lòng quay lại sau.</translation>
    </message>
    <message id="error_error503">
        <source>error_error503</source>
        <translation>Server đang bảo trì. Quý khách vui lòng quay lại sau một vài phút.</translation>
    </message>
    <message id="error_errorBarcodeScan">
        <source>error_errorBarcodeScan</source>
        <translation>Lỗi! Không thể quét mã Qr</translation>
    </message>
    <message id="error_errorConnectFailed">
        <source>error_errorConnectFailed</source>
        <translation>Connection failed</translation>
    </message>
    <message id="error_errorConnectFailedStr">
        <source>error_errorConnectFailedStr</source>
        <translation>Không thể kết nối tới máy chủ
Quý khách vui lòng kiểm tra lại kết nối mạng</translation>
    </message>
    <message id="error_errorConnectTimeOut">
        <source>error_errorConnectTimeOut</source>
        <translation>Không có phản hồi từ hệ thống, Quý khách vui lòng thử lại sau</translation>
    </message>
    <message id="error_errorEmptyEmail">
        <source>error_errorEmptyEmail</source>
        <translation>Khách hàng không có email</translation>
    </message>
    <message id="error_errorEmptyPhone">
        <source>error_errorEmptyPhone</source>
        <translation>Khách hàng không có số điện thoại</translation>
    </message>
    <message id="error_errorInternalServer">
        <source>error_errorInternalServer</source>
        <translation>Lỗi xử lý hệ thống
Quý khách vui lòng thử lại sau!!!</translation>
    </message>
    <message id="error_errorInternalServerError">
        <source>error_errorInternalServerError</source>
        <translation>Lỗi hệ thống, xin vui lòng thử lại sau!</translation>
    </message>
    <message id="error_errorInvoiceNotFound">
        <source>error_errorInvoiceNotFound</source>
        <translation>Không tìm thấy hóa đơn</translation>
    </message>
    <message id="error_errorPermission">
        <source>error_errorPermission</source>
        <translation>Bạn chưa cấp đầy đủ quyền Camera hoặc bộ nhớ để thực hiện chức năng này!</translation>
    </message>
    <message id="error_errorSystem1">
        <source>error_errorSystem1</source>
        <translation>Có lỗi xảy ra!</translation>
    </message>
    <message id="error_errorSystem2">
        <source>error_errorSystem2</source>
        <translation>

Chúng tôi đã nhận được thông báo lỗi và sẽ cập nhật lại ứng dụng trong thời gian sớm nhất.</translation>
    </message>
    <message id="error_invoiceNotifyEmailExist">
        <source>error_invoiceNotifyEmailExist</source>
        <translation>Địa chỉ mail không được trùng nhau</translation>
    </message>
    <message id="error_messageNoInteret">
        <source>error_messageNoInteret</source>
        <translation>Có lỗi xảy ra: Vui lòng kết nối mạng</translation>
    </message>
    <message id="error_messageOffline">
        <source>error_messageOffline</source>
        <translation>Vui lòng kiểm tra kết nối mạng</translation>
    </message>
    <message id="error_messageOnline">
        <source>error_messageOnline</source>
        <translation>Đã kết nối mạng</translation>
    </message>
    <message id="companyManage_backWithoutSave">
        <source>companyManage_backWithoutSave</source>
        <translation>Thông tin cửa hàng chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="companyManage_confirm">
        <source>companyManage_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="companyManage_confirmAddStore">
        <source>companyManage_confirmAddStore</source>
        <translation>Xác nhận thêm cửa hàng?</translation>
    </message>
    <message id="companyManage_confirmUpdateStore">
        <source>companyManage_confirmUpdateStore</source>
        <translation>Xác nhận cập nhật thông tin cửa hàng?</translation>
    </message>
    <message id="companyManage_branch">
        <source>companyManage_branch</source>
        <translation>Chi nhánh</translation>
    </message>
    <message id="companyManage_notHaveAddress">
        <source>companyManage_notHaveAddress</source>
        <translation>Chưa có địa chỉ</translation>
    </message>
    <message id="companyManage_informationStore">
        <source>companyManage_informationStore</source>
        <translation>Thông tin cửa hàng</translation>
    </message>
    <message id="companyManage_ownerStore">
        <source>companyManage_ownerStore</source>
        <translation>Chủ cửa hàng</translation>
    </message>
    <message id="companyManage_comOwnerName">
        <source>companyManage_comOwnerName</source>
        <translation>Công ty chủ: </translation>
    </message>
    <message id="companyManage_taxCode">
        <source>companyManage_taxCode</source>
        <translation>Mã số thuế: </translation>
    </message>
    <message id="companyManage_nameCompany">
        <source>companyManage_nameCompany</source>
        <translation>Tên công ty</translation>
    </message>
    <message id="companyManage_address">
        <source>companyManage_address</source>
        <translation>Địa chỉ</translation>
    </message>
    <message id="companyManage_phoneNumber">
        <source>companyManage_phoneNumber</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="companyManage_nameStore">
        <source>companyManage_nameStore</source>
        <translation>Tên cửa hàng, chi nhánh</translation>
    </message>
    <message id="companyManage_description">
        <source>companyManage_description</source>
        <translation>Mô tả</translation>
    </message>
    <message id="companyManage_listCompany">
        <source>companyManage_listCompany</source>
        <translation>Danh sách công ty: </translation>
    </message>
    <message id="companyManage_notHaveCompany">
        <source>companyManage_notHaveCompany</source>
        <translation>Không có cửa hàng nào</translation>
    </message>
    <message id="companyManage_manageCompany">
        <source>companyManage_manageCompany</source>
        <translation>Quản lý công ty</translation>
    </message>
    <message id="companyManage_detailStore">
        <source>companyManage_detailStore</source>
        <translation>Chi tiết cửa hàng</translation>
    </message>
    <message id="companyManage_editStore">
        <source>companyManage_editStore</source>
        <translation>Chỉnh sửa cửa hàng</translation>
    </message>
    <message id="companyManage_addStore">
        <source>companyManage_addStore</source>
        <translation>Thêm cửa hàng</translation>
    </message>
    <message id="companyManage_save">
        <source>companyManage_save</source>
        <translation>Lưu</translation>
    </message>
    <message id="receiptPayment_create">
        <source>receiptPayment_create</source>
        <translation>Tạo mới</translation>
    </message>
    <message id="receiptPayment_createPayment">
        <source>receiptPayment_createPayment</source>
        <translation>Tạo phiếu chi</translation>
    </message>
    <message id="receiptPayment_createReceive">
        <source>receiptPayment_createReceive</source>
        <translation>Tạo phiếu thu</translation>
    </message>
    <message id="receiptPayment_createType">
        <source>receiptPayment_createType</source>
        <translation>Thêm loại thu chi</translation>
    </message>
    <message id="receiptPayment_dateCreate">
        <source>receiptPayment_dateCreate</source>
        <translation>Ngày tạo</translation>
    </message>
    <message id="receiptPayment_delete">
        <source>receiptPayment_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="receiptPayment_detailPaymentTitle">
        <source>receiptPayment_detailPaymentTitle</source>
        <translation>Chi tiết phiếu chi</translation>
    </message>
    <message id="receiptPayment_detailReceiveTitle">
        <source>receiptPayment_detailReceiveTitle</source>
        <translation>Chi tiết phiếu thu</translation>
    </message>
    <message id="receiptPayment_edit">
        <source>receiptPayment_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="receiptPayment_emptyText">
        <source>receiptPayment_emptyText</source>
        <translation>Chọn một phiếu thu chi để xem chi tiết</translation>
    </message>
    <message id="receiptPayment_fund">
        <source>receiptPayment_fund</source>
        <translation>Quỹ tiền</translation>
    </message>
    <message id="receiptPayment_hintAmount">
        <source>receiptPayment_hintAmount</source>
        <translation>Nhập số tiền</translation>
    </message>
    <message id="receiptPayment_hintFund">
        <source>receiptPayment_hintFund</source>
        <translation>Chọn quỹ tiền</translation>
    </message>
    <message id="receiptPayment_hintNameType">
        <source>receiptPayment_hintNameType</source>
        <translation>Ví dụ: Tiền điện</translation>
    </message>
    <message id="receiptPayment_hintNote">
        <source>receiptPayment_hintNote</source>
        <translation>Nhập ghi chú</translation>
    </message>
    <message id="receiptPayment_hintSearch">
        <source>receiptPayment_hintSearch</source>
        <translation>Tìm kiếm phiếu thu chi</translation>
    </message>
    <message id="receiptPayment_hintType">
        <source>receiptPayment_hintType</source>
        <translation>Chọn loại thu chi</translation>
    </message>
    <message id="receiptPayment_labelAmount">
        <source>receiptPayment_labelAmount</source>
        <translation>Số tiền</translation>
    </message>
    <message id="receiptPayment_note">
        <source>receiptPayment_note</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="receiptPayment_payment">
        <source>receiptPayment_payment</source>
        <translation>Phiếu chi</translation>
    </message>
    <message id="receiptPayment_receipt">
        <source>receiptPayment_receipt</source>
        <translation>Phiếu thu</translation>
    </message>
    <message id="receiptPayment_receiptPayment">
        <source>receiptPayment_receiptPayment</source>
        <translation>Thu chi</translation>
    </message>
    <message id="receiptPayment_remain">
        <source>receiptPayment_remain</source>
        <translation>Tồn quỹ: </translation>
    </message>
    <message id="receiptPayment_thisMonth">
        <source>receiptPayment_thisMonth</source>
        <translation>Tháng này</translation>
    </message>
    <message id="receiptPayment_totalPayment">
        <source>receiptPayment_totalPayment</source>
        <translation>Tổng chi</translation>
    </message>
    <message id="receiptPayment_totalReceive">
        <source>receiptPayment_totalReceive</source>
        <translation>Tổng thu</translation>
    </message>
    <message id="receiptPayment_type">
        <source>receiptPayment_type</source>
        <translation>Loại thu chi</translation>
    </message>
    <message id="receiptPayment_typeName">
        <source>receiptPayment_typeName</source>
        <translation>Tên loại thu chi</translation>
    </message>
    <message id="receiptPayment_update">
        <source>receiptPayment_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="receiptPayment_confirm">
        <source>receiptPayment_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="receiptPayment_vnd">
        <source>receiptPayment_vnd</source>
        <translation>₫</translation>
    </message>
    <message id="receiptPayment_editBusinessType">
        <source>receiptPayment_editBusinessType</source>
        <translation>Chọn loại thu chi</translation>
    </message>
    <message id="receiptPayment_createBusinessType">
        <source>receiptPayment_createBusinessType</source>
        <translation>Thêm loại thu chi</translation>
    </message>
    <message id="receiptPayment_unclassified">
        <source>receiptPayment_unclassified</source>
        <translation>Chưa phân loại</translation>
    </message>
    <message id="receiptPayment_searchReceiptPayment">
        <source>receiptPayment_searchReceiptPayment</source>
        <translation>Tìm theo mã phiếu, ghi chú</translation>
    </message>
    <message id="receiptPayment_transactionTime">
        <source>receiptPayment_transactionTime</source>
        <translation>Thời gian giao dịch</translation>
    </message>
    <message id="receiptPayment_description">
        <source>receiptPayment_description</source>
        <translation>Diễn giải</translation>
    </message>
    <message id="receiptPayment_all">
        <source>receiptPayment_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="receiptPayment_deleleContent">
        <source>receiptPayment_deleleContent</source>
        <translation>Bạn có chắc chắn muốn xoá phiếu này?</translation>
    </message>
    <message id="receiptPayment_deleteReceipt">
        <source>receiptPayment_deleteReceipt</source>
        <translation>Xoá phiếu thu</translation>
    </message>
    <message id="receiptPayment_deletePayment">
        <source>receiptPayment_deletePayment</source>
        <translation>Xoá phiếu chi</translation>
    </message>
    <message id="receiptPayment_return">
        <source>receiptPayment_return</source>
        <translation>Quay lại</translation>
    </message>
    <message id="receiptPayment_pickType">
        <source>receiptPayment_pickType</source>
        <translation>Chọn loại thu chi</translation>
    </message>
    <message id="account_forgotPass">
        <source>account_forgotPass</source>
        <translation>Quên mật khẩu</translation>
    </message>
    <message id="account_enterOTP">
        <source>account_enterOTP</source>
        <translation>Nhập mã OTP</translation>
    </message>
    <message id="account_createNewPassWord">
        <source>account_createNewPassWord</source>
        <translation>Tạo mật khẩu mới</translation>
    </message>
    <message id="account_otpWillSendtoEmail">
        <source>account_otpWillSendtoEmail</source>
        <translation>Mã OTP sẽ được gửi về email bạn đã đăng ký</translation>
    </message>
    <message id="account_otpWillSendtoPhone">
        <source>account_otpWillSendtoPhone</source>
        <translation>Mã OTP sẽ được gửi về số điện thoại bạn đã đăng ký</translation>
    </message>
    <message id="account_pleaseEnterInforAccount">
        <source>account_pleaseEnterInforAccount</source>
        <translation>Vui lòng nhập thông tin tài khoản</translation>
    </message>
    <message id="account_inputUsername1">
        <source>account_inputUsername1</source>
        <translation>Vui lòng nhập</translation>
    </message>
    <message id="account_inputUsername2">
        <source>account_inputUsername2</source>
        <translation>email hoặc số điện thoại</translation>
    </message>
    <message id="account_inputUsername3">
        <source>account_inputUsername3</source>
        <translation>đã đăng ký với hệ thống Tallyra để nhận mã xác thực.</translation>
    </message>
    <message id="account_confirmSetNewPassWordAccount">
        <source>account_confirmSetNewPassWordAccount</source>
        <translation>Xác nhận đặt mật khẩu mới cho tài khoản</translation>
    </message>
    <message id="account_pleaseNotShareOtp">
        <source>account_pleaseNotShareOtp</source>
        <translation>Vui lòng không chia sẻ mã OTP cho bất kỳ ai</translation>
    </message>
    <message id="account_otpSentToPhoneNumber">
        <source>account_otpSentToPhoneNumber</source>
        <translation>Mã OTP đã được gửi tới số điện thoại</translation>
    </message>
    <message id="account_otpSentToEmail">
        <source>account_otpSentToEmail</source>
        <translation>Mã OTP đã được gửi tới email</translation>
    </message>
    <message id="account_wrongOtp">
        <source>account_wrongOtp</source>
        <translation>Mã OTP gồm 6 chữ số</translation>
    </message>
    <message id="account_resendOtp">
        <source>account_resendOtp</source>
        <translation>Gửi lại mã</translation>
    </message>
    <message id="account_account">
        <source>account_account</source>
        <translation>Email hoặc số điện thoại</translation>
    </message>
    <message id="account_continueFP">
        <source>account_continueFP</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="account_verify">
        <source>account_verify</source>
        <translation>Xác thực</translation>
    </message>
    <message id="account_update">
        <source>account_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="account_confirm">
        <source>account_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="account_confirmQuitForgotPass">
        <source>account_confirmQuitForgotPass</source>
        <translation>Bạn có chắc chắn muốn dừng lấy lại mật khẩu?</translation>
    </message>
    <message id="account_helpNewPass">
        <source>account_helpNewPass</source>
        <translation>Nhập mật khẩu mới để bảo vệ tài khoản TALLYRA của bạn.</translation>
    </message>
    <message id="account_inputNewPass">
        <source>account_inputNewPass</source>
        <translation>Mật khẩu mới</translation>
    </message>
    <message id="account_reInputNewPass">
        <source>account_reInputNewPass</source>
        <translation>Nhập lại mật khẩu mới</translation>
    </message>
    <message id="account_noteWhenCreateNewPass">
        <source>account_noteWhenCreateNewPass</source>
        <translation>Lưu ý: ứng dụng sẽ tự động đăng nhập khi tạo mật khẩu mới thành công</translation>
    </message>
    <message id="account_subNoteNewPass">
        <source>account_subNoteNewPass</source>
        <translation>Mật khẩu từ 6 đến 50 ký tự</translation>
    </message>
    <message id="account_reasonNotDuplicate">
        <source>account_reasonNotDuplicate</source>
        <translation>Mật khẩu xác nhận không trùng khớp</translation>
    </message>
    <message id="account_seconds">
        <source>account_seconds</source>
        <translation> giây</translation>
    </message>
    <message id="account_otpResend">
        <source>account_otpResend</source>
        <translation>Yêu cầu mã mới sau </translation>
    </message>
    <message id="account_md5String">
        <source>account_md5String</source>
        <translation>Chuỗi xác thực</translation>
    </message>
    <message id="account_returnW">
        <source>account_returnW</source>
        <translation>Quay lại</translation>
    </message>
    <message id="report_inventory_common_stats_title">
        <source>report_inventory_common_stats_title</source>
        <translation>Tồn kho</translation>
    </message>
    <message id="report_inventory_common_stats_summary_value_title">
        <source>report_inventory_common_stats_summary_value_title</source>
        <translation>Giá trị tồn kho</translation>
    </message>
    <message id="report_inventory_common_stats_summary_quantity_title">
        <source>report_inventory_common_stats_summary_quantity_title</source>
        <translation>Số lượng tồn kho</translation>
    </message>
    <message id="report_inventory_common_stats_no">
        <source>report_inventory_common_stats_no</source>
        <translation>STT</translation>
    </message>
    <message id="report_inventory_common_stats_product_name">
        <source>report_inventory_common_stats_product_name</source>
        <translation>Tên sản phẩm</translation>
    </message>
    <message id="report_inventory_common_stats_product_code">
        <source>report_inventory_common_stats_product_code</source>
        <translation>Mã sản phẩm</translation>
    </message>
    <message id="report_inventory_common_stats_product_onHand">
        <source>report_inventory_common_stats_product_onHand</source>
        <translation>Tồn kho</translation>
    </message>
    <message id="report_inventory_common_stats_product_purchase_price">
        <source>report_inventory_common_stats_product_purchase_price</source>
        <translation>Giá nhập</translation>
    </message>
    <message id="report_inventory_common_stats_product_value">
        <source>report_inventory_common_stats_product_value</source>
        <translation>Giá trị tồn</translation>
    </message>
    <message id="report_product_profit_stats_no">
        <source>report_product_profit_stats_no</source>
        <translation>STT</translation>
    </message>
    <message id="report_product_profit_stats_title">
        <source>report_product_profit_stats_title</source>
        <translation>Lợi nhuận theo sản phẩm</translation>
    </message>
    <message id="report_product_profit_stats_title_product">
        <source>report_product_profit_stats_title_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="report_product_profit_stats_title_quantity">
        <source>report_product_profit_stats_title_quantity</source>
        <translation>Số lượng</translation>
    </message>
    <message id="report_product_profit_stats_title_revenue">
        <source>report_product_profit_stats_title_revenue</source>
        <translation>Doanh thu</translation>
    </message>
    <message id="report_product_profit_stats_title_profit">
        <source>report_product_profit_stats_title_profit</source>
        <translation>Lợi nhuận</translation>
    </message>
    <message id="report_product_profit_stats_title_profit_by">
        <source>report_product_profit_stats_title_profit_by</source>
        <translation>Lợi nhuận theo sản phẩm</translation>
    </message>
    <message id="report_product_profit_stats_sale_profit">
        <source>report_product_profit_stats_sale_profit</source>
        <translation>Lợi nhuận bán hàng</translation>
    </message>
    <message id="report_product_profit_stats_title_full_quantity">
        <source>report_product_profit_stats_title_full_quantity</source>
        <translation>Số lượng bán</translation>
    </message>
    <message id="report_product_profit_stats_total">
        <source>report_product_profit_stats_total</source>
        <translation>Tổng cộng</translation>
    </message>
    <message id="report_product_profit_stats_time">
        <source>report_product_profit_stats_time</source>
        <translation>Thời gian</translation>
    </message>
    <message id="report_product_profit_stats_from_date">
        <source>report_product_profit_stats_from_date</source>
        <translation>Từ ngày</translation>
    </message>
    <message id="report_product_profit_stats_to_date">
        <source>report_product_profit_stats_to_date</source>
        <translation>Đến ngày</translation>
    </message>
    <message id="report_product_profit_stats_time_option">
        <source>report_product_profit_stats_time_option</source>
        <translation>Chọn thời gian</translation>
    </message>
    <message id="report_product_hot_sales_stats_title">
        <source>report_product_hot_sales_stats_title</source>
        <translation>Sản phẩm bán chạy</translation>
    </message>
    <message id="report_product_hot_sales_stats_all">
        <source>report_product_hot_sales_stats_all</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="report_product_hot_sales_stats_sort_revenue_desc">
        <source>report_product_hot_sales_stats_sort_revenue_desc</source>
        <translation>Theo doanh thu</translation>
    </message>
    <message id="report_product_hot_sales_stats_sort_quantity_desc">
        <source>report_product_hot_sales_stats_sort_quantity_desc</source>
        <translation>Theo số lượng</translation>
    </message>
    <message id="report_invoice_unprocessed_invoice">
        <source>report_invoice_unprocessed_invoice</source>
        <translation>Chưa xử lý</translation>
    </message>
    <message id="report_invoice_invoice_processing">
        <source>report_invoice_invoice_processing</source>
        <translation>Đang xử lý</translation>
    </message>
    <message id="report_invoice_invoice_completed">
        <source>report_invoice_invoice_completed</source>
        <translation>Đã hoàn thành</translation>
    </message>
    <message id="report_invoice_total_invoice">
        <source>report_invoice_total_invoice</source>
        <translation>Tổng hoá đơn</translation>
    </message>
    <message id="report_title">
        <source>report_title</source>
        <translation>Báo cáo</translation>
    </message>
    <message id="report_reset">
        <source>report_reset</source>
        <translation>Làm mới</translation>
    </message>
    <message id="report_estimated_revenue">
        <source>report_estimated_revenue</source>
        <translation>Doanh thu tạm tính</translation>
    </message>
    <message id="report_estimated_profit">
        <source>report_estimated_profit</source>
        <translation>Lợi nhuận tạm tính</translation>
    </message>
    <message id="report_statistics_by">
        <source>report_statistics_by</source>
        <translation>Thống kê theo</translation>
    </message>
    <message id="report_detail">
        <source>report_detail</source>
        <translation>Chi tiết</translation>
    </message>
    <message id="report_total_order">
        <source>report_total_order</source>
        <translation>Tổng đơn hàng</translation>
    </message>
    <message id="report_pending_order">
        <source>report_pending_order</source>
        <translation>Đơn đang xử lý</translation>
    </message>
    <message id="report_inventory_product">
        <source>report_inventory_product</source>
        <translation>Sản phẩm tồn kho</translation>
    </message>
    <message id="report_search">
        <source>report_search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message id="tag_tag">
        <source>tag_tag</source>
        <translation>Thẻ</translation>
    </message>
    <message id="tag_create">
        <source>tag_create</source>
        <translation>Tạo thẻ</translation>
    </message>
    <message id="tag_edit">
        <source>tag_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="tag_update">
        <source>tag_update</source>
        <translation>Cập nhật thẻ</translation>
    </message>
    <message id="tag_sort">
        <source>tag_sort</source>
        <translation>Sắp xếp thẻ</translation>
    </message>
    <message id="tag_status">
        <source>tag_status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="tag_statusActive">
        <source>tag_statusActive</source>
        <translation>Đang hoạt động</translation>
    </message>
    <message id="tag_statusInactive">
        <source>tag_statusInactive</source>
        <translation>Ngừng hoạt động</translation>
    </message>
    <message id="tag_default">
        <source>tag_default</source>
        <translation>Thẻ mặc định</translation>
    </message>
    <message id="tag_active">
        <source>tag_active</source>
        <translation>Hoạt động</translation>
    </message>
    <message id="tag_nameTag">
        <source>tag_nameTag</source>
        <translation>Tên thẻ</translation>
    </message>
    <message id="tag_emailTag">
        <source>tag_emailTag</source>
        <translation>Email</translation>
    </message>
    <message id="tag_phoneTag">
        <source>tag_phoneTag</source>
        <translation>Số điện thoại</translation>
    </message>
    <message id="tag_addressTag">
        <source>tag_addressTag</source>
        <translation>Địa chỉ</translation>
    </message>
    <message id="tag_taxTag">
        <source>tag_taxTag</source>
        <translation>Mã số thuế</translation>
    </message>
    <message id="tag_codeTag">
        <source>tag_codeTag</source>
        <translation>Mã khách hàng</translation>
    </message>
    <message id="tag_cityTag">
        <source>tag_cityTag</source>
        <translation>Tỉnh/Thành phố</translation>
    </message>
    <message id="tag_updateBtn">
        <source>tag_updateBtn</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="tag_createBtn">
        <source>tag_createBtn</source>
        <translation>Tạo mới</translation>
    </message>
    <message id="tag_rank">
        <source>tag_rank</source>
        <translation>Hạng</translation>
    </message>
    <message id="tag_empty">
        <source>tag_empty</source>
        <translation>Nhấn vào thẻ để xem chi tiết</translation>
    </message>
    <message id="tag_emptyTag">
        <source>tag_emptyTag</source>
        <translation>Chưa có thẻ nào</translation>
    </message>
    <message id="tag_delete">
        <source>tag_delete</source>
        <translation>Xoá</translation>
    </message>
    <message id="tag_cancel">
        <source>tag_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="tag_confirm">
        <source>tag_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="tag_tagLabel">
        <source>tag_tagLabel</source>
        <translation>Thẻ khách hàng</translation>
    </message>
    <message id="tag_totalCustomers">
        <source>tag_totalCustomers</source>
        <translation>Tổng số khách hàng</translation>
    </message>
    <message id="tag_listCustomers">
        <source>tag_listCustomers</source>
        <translation>Danh sách khách hàng</translation>
    </message>
    <message id="tag_updateTag">
        <source>tag_updateTag</source>
        <translation>Thao tác</translation>
    </message>
    <message id="tag_viewDetail">
        <source>tag_viewDetail</source>
        <translation>Xem chi tiết</translation>
    </message>
    <message id="tag_accumulatedPoint">
        <source>tag_accumulatedPoint</source>
        <translation>Điểm tích luỹ</translation>
    </message>
    <message id="tag_moneyBalance">
        <source>tag_moneyBalance</source>
        <translation>Số dư tiền</translation>
    </message>
    <message id="tag_saveSort">
        <source>tag_saveSort</source>
        <translation>Lưu thứ tự</translation>
    </message>
    <message id="tag_defaultAlert">
        <source>tag_defaultAlert</source>
        <translation>Thẻ mặc định luôn đứng đầu danh sách</translation>
    </message>
    <message id="tag_dialog_title">
        <source>tag_dialog_title</source>
        <translation>Bạn có chắc chắn muốn XÓA thẻ @name ?</translation>
    </message>
    <message id="tag_dialog_content">
        <source>tag_dialog_content</source>
        <translation>Nếu bạn xoá thẻ, toàn bộ khách hàng trong thẻ @name sẽ tự động được xuống hạng thẻ trước đó.</translation>
    </message>
    <message id="tag_dialog_defaultTitle">
        <source>tag_dialog_defaultTitle</source>
        <translation>Bạn có muốn đặt thẻ này làm thẻ mặc định?</translation>
    </message>
    <message id="tag_dialog_defaultContent">
        <source>tag_dialog_defaultContent</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="tag_dialog_policyDelete">
        <source>tag_dialog_policyDelete</source>
        <translation>Chính sách của thẻ cũng sẽ bị xoá.</translation>
    </message>
    <message id="tag_dialog_deactiveTag">
        <source>tag_dialog_deactiveTag</source>
        <translation>Nếu bạn ngừng hoạt động thẻ, toàn bộ khách hàng trong thẻ @name sẽ tự động được xuống hạng thẻ trước đó.</translation>
    </message>
    <message id="tag_policy">
        <source>tag_policy</source>
        <translation>Chính sách</translation>
    </message>
    <message id="tag_policyRank_title">
        <source>tag_policyRank_title</source>
        <translation>Xét hạng theo</translation>
    </message>
    <message id="tag_policyRank_totalTarget">
        <source>tag_policyRank_totalTarget</source>
        <translation>Tổng chi tiêu</translation>
    </message>
    <message id="tag_policyRank_totalDeposit">
        <source>tag_policyRank_totalDeposit</source>
        <translation>Tổng nạp tiền</translation>
    </message>
    <message id="tag_policyRank_note_noteName">
        <source>tag_policyRank_note_noteName</source>
        <translation>Lưu ý</translation>
    </message>
    <message id="tag_policyRank_note_autoUpgrade">
        <source>tag_policyRank_note_autoUpgrade</source>
        <translation>Khách hàng được tự động lên hạng khi đạt giá trị xét hạng trong thời gian xét hạng.</translation>
    </message>
    <message id="tag_policyRank_note_upgradeValue">
        <source>tag_policyRank_note_upgradeValue</source>
        <translation>Giá trị xét hạng</translation>
    </message>
    <message id="tag_policyRank_note_upgradeValueContent">
        <source>tag_policyRank_note_upgradeValueContent</source>
        <translation>Số tiền khách hàng cần đạt để được lên thẻ này.</translation>
    </message>
    <message id="tag_policyRank_note_pointValue">
        <source>tag_policyRank_note_pointValue</source>
        <translation>Giá trị tích điểm</translation>
    </message>
    <message id="tag_policyRank_note_pointValueContent">
        <source>tag_policyRank_note_pointValueContent</source>
        <translation>Số tiền chi tiêu tương ứng với 1 điểm tích luỹ.</translation>
    </message>
    <message id="tag_policyRank_note_exchangeValue">
        <source>tag_policyRank_note_exchangeValue</source>
        <translation>Giá trị quy đổi</translation>
    </message>
    <message id="tag_policyRank_note_exchangeValueContent">
        <source>tag_policyRank_note_exchangeValueContent</source>
        <translation>Số tiền tương ứng khi khách hàng dùng 1 điểm để thanh toán.</translation>
    </message>
    <message id="tag_policyRank_note_time">
        <source>tag_policyRank_note_time</source>
        <translation>Thời gian xét hạng</translation>
    </message>
    <message id="tag_policyRank_note_timeContent">
        <source>tag_policyRank_note_timeContent</source>
        <translation>Số tháng tính giá trị xét hạng, kể từ ngày khách hàng phát sinh giao dịch.</translation>
    </message>
    <message id="tag_listOfApplyCard_title">
        <source>tag_listOfApplyCard_title</source>
        <translation>Danh sách thẻ áp dụng</translation>
    </message>
    <message id="tag_listOfApplyCard_upgradeValue">
        <source>tag_listOfApplyCard_upgradeValue</source>
        <translation>Giá trị xét hạng: </translation>
    </message>
    <message id="tag_listOfApplyCard_upgradeTime">
        <source>tag_listOfApplyCard_upgradeTime</source>
        <translation>Thời gian xét hạng (tháng)</translation>
    </message>
    <message id="tag_listOfApplyCard_redeemValue">
        <source>tag_listOfApplyCard_redeemValue</source>
        <translation>Giá trị quy đổi</translation>
    </message>
    <message id="tag_listOfApplyCard_accumValue">
        <source>tag_listOfApplyCard_accumValue</source>
        <translation>Giá trị tích điểm</translation>
    </message>
    <message id="tag_listOfApplyCard_complete">
        <source>tag_listOfApplyCard_complete</source>
        <translation>Hoàn thành</translation>
    </message>
    <message id="tag_listOfApplyCard_update">
        <source>tag_listOfApplyCard_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="tag_timeOfApplication">
        <source>tag_timeOfApplication</source>
        <translation>Thời gian áp dụng</translation>
    </message>
    <message id="tag_fromDate">
        <source>tag_fromDate</source>
        <translation>Từ ngày</translation>
    </message>
    <message id="tag_updatePolicy">
        <source>tag_updatePolicy</source>
        <translation>Cập nhật chính sách</translation>
    </message>
    <message id="tag_applyFrom">
        <source>tag_applyFrom</source>
        <translation>Áp dụng từ</translation>
    </message>
    <message id="tag_policyIsEmpty">
        <source>tag_policyIsEmpty</source>
        <translation>Chưa có chính sách nào</translation>
    </message>
    <message id="tag_onePoint">
        <source>tag_onePoint</source>
        <translation>1 điểm</translation>
    </message>
    <message id="tag_guideLine">
        <source>tag_guideLine</source>
        <translation>Thiết lập chính sách tích điểm và xét hạng cho từng thẻ</translation>
    </message>
    <message id="tag_switchSuccess">
        <source>tag_switchSuccess</source>
        <translation>Tạo thẻ thành công!</translation>
    </message>
    <message id="tag_switchPolicy">
        <source>tag_switchPolicy</source>
        <translation>Bạn có muốn chuyển sang thiết lập chính sách cho thẻ không?</translation>
    </message>
    <message id="tag_switchDontShow">
        <source>tag_switchDontShow</source>
        <translation>Không hiện lại thông báo này</translation>
    </message>
    <message id="tag_switchConfirm">
        <source>tag_switchConfirm</source>
        <translation>Chuyển</translation>
    </message>
    <message id="voucher_apply">
        <source>voucher_apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="voucher_delete">
        <source>voucher_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="voucher_accordingPercent">
        <source>voucher_accordingPercent</source>
        <translation>Theo phần trăm (%)</translation>
    </message>
    <message id="voucher_accordingMoney">
        <source>voucher_accordingMoney</source>
        <translation>Theo giá tiền</translation>
    </message>
    <message id="voucher_voucherApplyAccording">
        <source>voucher_voucherApplyAccording</source>
        <translation>Voucher áp dụng theo</translation>
    </message>
    <message id="voucher_statusActive">
        <source>voucher_statusActive</source>
        <translation>Trạng thái hoạt động</translation>
    </message>
    <message id="voucher_createVoucher">
        <source>voucher_createVoucher</source>
        <translation>Tạo voucher</translation>
    </message>
    <message id="voucher_timeApply">
        <source>voucher_timeApply</source>
        <translation>Thời gian áp dụng</translation>
    </message>
    <message id="voucher_statusRunning">
        <source>voucher_statusRunning</source>
        <translation>Đang chạy</translation>
    </message>
    <message id="voucher_statusNotRunning">
        <source>voucher_statusNotRunning</source>
        <translation>Chưa chạy</translation>
    </message>
    <message id="voucher_statusPause">
        <source>voucher_statusPause</source>
        <translation>Tạm ngừng</translation>
    </message>
    <message id="voucher_statusDone">
        <source>voucher_statusDone</source>
        <translation>Đã xong</translation>
    </message>
    <message id="voucher_idVoucher">
        <source>voucher_idVoucher</source>
        <translation>Mã voucher</translation>
    </message>
    <message id="voucher_nameVoucher">
        <source>voucher_nameVoucher</source>
        <translation>Tên voucher</translation>
    </message>
    <message id="voucher_inputValueVoucher">
        <source>voucher_inputValueVoucher</source>
        <translation>Giá trị</translation>
    </message>
    <message id="voucher_inputPercenVoucher">
        <source>voucher_inputPercenVoucher</source>
        <translation>Phần trăm</translation>
    </message>
    <message id="voucher_hintIdVoucher">
        <source>voucher_hintIdVoucher</source>
        <translation>Ví dụ: BlackFriday</translation>
    </message>
    <message id="voucher_hintNameVoucher">
        <source>voucher_hintNameVoucher</source>
        <translation>Ví dụ:: Giảm giá 20%</translation>
    </message>
    <message id="voucher_hintValueVoucher">
        <source>voucher_hintValueVoucher</source>
        <translation>Ví dụ: 100,000</translation>
    </message>
    <message id="voucher_hintPercentVoucher">
        <source>voucher_hintPercentVoucher</source>
        <translation>Ví dụ: 20</translation>
    </message>
    <message id="voucher_toDate">
        <source>voucher_toDate</source>
        <translation>Đến ngày: </translation>
    </message>
    <message id="voucher_fromDate">
        <source>voucher_fromDate</source>
        <translation>Từ ngày: </translation>
    </message>
    <message id="voucher_voucherDetail">
        <source>voucher_voucherDetail</source>
        <translation>Chi tiết voucher</translation>
    </message>
    <message id="voucher_listVoucher">
        <source>voucher_listVoucher</source>
        <translation>Danh sách voucher</translation>
    </message>
    <message id="voucher_clickVoucherToSeeDetail">
        <source>voucher_clickVoucherToSeeDetail</source>
        <translation>Nhấn vào voucher để xem chi tiết</translation>
    </message>
    <message id="voucher_save">
        <source>voucher_save</source>
        <translation>Lưu</translation>
    </message>
    <message id="voucher_cancel">
        <source>voucher_cancel</source>
        <translation>Huỷ bỏ</translation>
    </message>
    <message id="voucher_update">
        <source>voucher_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="voucher_notFoundVoucher">
        <source>voucher_notFoundVoucher</source>
        <translation>Không có voucher nào</translation>
    </message>
    <message id="voucher_messageDeleteVoucher">
        <source>voucher_messageDeleteVoucher</source>
        <translation>Bạn có chắc chắn muốn xoá voucher này?</translation>
    </message>
    <message id="voucher_applyVoucher">
        <source>voucher_applyVoucher</source>
        <translation>Áp dụng voucher</translation>
    </message>
    <message id="voucher_applyFor">
        <source>voucher_applyFor</source>
        <translation>Áp dụng cho</translation>
    </message>
    <message id="voucher_customerCard">
        <source>voucher_customerCard</source>
        <translation>Thẻ khách hàng</translation>
    </message>
    <message id="voucher_selectCustomer">
        <source>voucher_selectCustomer</source>
        <translation>Chọn khách hàng</translation>
    </message>
    <message id="voucher_listApplyCustomerCard">
        <source>voucher_listApplyCustomerCard</source>
        <translation>Danh sách thẻ khách hàng áp dụng</translation>
    </message>
    <message id="voucher_listApplyCustomer">
        <source>voucher_listApplyCustomer</source>
        <translation>Danh sách khách hàng áp dụng</translation>
    </message>
    <message id="voucher_selectAll">
        <source>voucher_selectAll</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message id="voucher_numberOfCustomer">
        <source>voucher_numberOfCustomer</source>
        <translation>Số khách hàng: </translation>
    </message>
    <message id="voucher_taxCode">
        <source>voucher_taxCode</source>
        <translation>Mã số thuế: </translation>
    </message>
    <message id="voucher_customerId">
        <source>voucher_customerId</source>
        <translation>Mã khách hàng</translation>
    </message>
    <message id="voucher_changeApplyType">
        <source>voucher_changeApplyType</source>
        <translation>Đổi loại áp dụng</translation>
    </message>
    <message id="voucher_changeApplyTypeMessage">
        <source>voucher_changeApplyTypeMessage</source>
        <translation>Danh sách áp dụng thay đổi chưa được lưu sẽ bị xóa. Bạn chắc chắn muốn tiếp tục?</translation>
    </message>
    <message id="voucher_continue">
        <source>voucher_continue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="promotion_promotion">
        <source>promotion_promotion</source>
        <translation>Khuyến mại</translation>
    </message>
    <message id="promotion_promotionList">
        <source>promotion_promotionList</source>
        <translation>Danh sách khuyến mại</translation>
    </message>
    <message id="promotion_promotionCreate">
        <source>promotion_promotionCreate</source>
        <translation>Thêm mới khuyến mại</translation>
    </message>
    <message id="promotion_promotionCode">
        <source>promotion_promotionCode</source>
        <translation>Mã chương trình</translation>
    </message>
    <message id="promotion_promotionName">
        <source>promotion_promotionName</source>
        <translation>Tên chương trình</translation>
    </message>
    <message id="promotion_promotionTime">
        <source>promotion_promotionTime</source>
        <translation>Thời gian khuyến mại</translation>
    </message>
    <message id="promotion_promotionDetail">
        <source>promotion_promotionDetail</source>
        <translation>Chi tiết khuyến mại</translation>
    </message>
    <message id="promotion_promotionApply">
        <source>promotion_promotionApply</source>
        <translation>Áp dụng khuyến mại</translation>
    </message>
    <message id="promotion_voucherManagement">
        <source>promotion_voucherManagement</source>
        <translation>Quản lý voucher</translation>
    </message>
    <message id="promotion_filter">
        <source>promotion_filter</source>
        <translation>Lọc</translation>
    </message>
    <message id="promotion_time">
        <source>promotion_time</source>
        <translation>Thời gian</translation>
    </message>
    <message id="promotion_customer">
        <source>promotion_customer</source>
        <translation>Khách hàng</translation>
    </message>
    <message id="promotion_billValue">
        <source>promotion_billValue</source>
        <translation>Tổng tiền đơn hàng</translation>
    </message>
    <message id="promotion_type">
        <source>promotion_type</source>
        <translation>Hình thức</translation>
    </message>
    <message id="promotion_info">
        <source>promotion_info</source>
        <translation>Thông tin chung</translation>
    </message>
    <message id="promotion_percentSymbol">
        <source>promotion_percentSymbol</source>
        <translation>%</translation>
    </message>
    <message id="promotion_moneySymbol">
        <source>promotion_moneySymbol</source>
        <translation>VND</translation>
    </message>
    <message id="promotion_promotionCondition">
        <source>promotion_promotionCondition</source>
        <translation>Điều kiện khuyến mại</translation>
    </message>
    <message id="promotion_promotionHistory">
        <source>promotion_promotionHistory</source>
        <translation>Lịch sử khuyến mại</translation>
    </message>
    <message id="promotion_status">
        <source>promotion_status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="promotion_applyCompany">
        <source>promotion_applyCompany</source>
        <translation>Chi nhánh sử dụng</translation>
    </message>
    <message id="promotion_applyTime">
        <source>promotion_applyTime</source>
        <translation>Thời gian áp dụng</translation>
    </message>
    <message id="promotion_applyMonth">
        <source>promotion_applyMonth</source>
        <translation>Tháng áp dụng</translation>
    </message>
    <message id="promotion_applyDay">
        <source>promotion_applyDay</source>
        <translation>Ngày áp dụng</translation>
    </message>
    <message id="promotion_applyWeekday">
        <source>promotion_applyWeekday</source>
        <translation>Thứ áp dụng</translation>
    </message>
    <message id="promotion_applyIgnore">
        <source>promotion_applyIgnore</source>
        <translation>Không áp dụng</translation>
    </message>
    <message id="promotion_applyTimeslot">
        <source>promotion_applyTimeslot</source>
        <translation>Khung giờ áp dụng</translation>
    </message>
    <message id="promotion_applyBirthday">
        <source>promotion_applyBirthday</source>
        <translation>Áp dụng ngày sinh nhật của KH</translation>
    </message>
    <message id="promotion_applyBy">
        <source>promotion_applyBy</source>
        <translation>Áp dụng cho</translation>
    </message>
    <message id="promotion_note">
        <source>promotion_note</source>
        <translation>Ghi chú</translation>
    </message>
    <message id="promotion_empty">
        <source>promotion_empty</source>
        <translation>Trống</translation>
    </message>
    <message id="promotion_delete">
        <source>promotion_delete</source>
        <translation>Xoá</translation>
    </message>
    <message id="promotion_update">
        <source>promotion_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="promotion_apply">
        <source>promotion_apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="promotion_selectDate">
        <source>promotion_selectDate</source>
        <translation>Chọn ngày</translation>
    </message>
    <message id="promotion_minValue">
        <source>promotion_minValue</source>
        <translation>Giá trị đơn hàng tối thiểu</translation>
    </message>
    <message id="promotion_maxValue">
        <source>promotion_maxValue</source>
        <translation>Giá trị đơn hàng tối đa</translation>
    </message>
    <message id="promotion_getQuantity">
        <source>promotion_getQuantity</source>
        <translation>Tổng số lượng hàng khuyến mại</translation>
    </message>
    <message id="promotion_buyQuantity">
        <source>promotion_buyQuantity</source>
        <translation>Tổng số lượng hàng mua</translation>
    </message>
    <message id="promotion_discountValue">
        <source>promotion_discountValue</source>
        <translation>Giá trị giảm giá</translation>
    </message>
    <message id="promotion_getProduct">
        <source>promotion_getProduct</source>
        <translation>Nhóm/Sản phẩm khuyến mại</translation>
    </message>
    <message id="promotion_buyProduct">
        <source>promotion_buyProduct</source>
        <translation>Nhóm/Sản phẩm mua</translation>
    </message>
    <message id="promotion_startTime">
        <source>promotion_startTime</source>
        <translation>Hiệu lực từ</translation>
    </message>
    <message id="promotion_endTime">
        <source>promotion_endTime</source>
        <translation>Đến ngày</translation>
    </message>
    <message id="promotion_byDay">
        <source>promotion_byDay</source>
        <translation>Theo ngày</translation>
    </message>
    <message id="promotion_byMonth">
        <source>promotion_byMonth</source>
        <translation>Theo tháng</translation>
    </message>
    <message id="promotion_byWeekday">
        <source>promotion_byWeekday</source>
        <translation>Theo thứ</translation>
    </message>
    <message id="promotion_byTime">
        <source>promotion_byTime</source>
        <translation>Theo giờ</translation>
    </message>
    <message id="promotion_percent">
        <source>promotion_percent</source>
        <translation>Phần trăm</translation>
    </message>
    <message id="promotion_price">
        <source>promotion_price</source>
        <translation>Giá tiền</translation>
    </message>
    <message id="promotion_inputCode">
        <source>promotion_inputCode</source>
        <translation>Nhập mã CTKM</translation>
    </message>
    <message id="promotion_inputName">
        <source>promotion_inputName</source>
        <translation>Nhập tên CTKM</translation>
    </message>
    <message id="promotion_inputSearch">
        <source>promotion_inputSearch</source>
        <translation>Nhập để tìm kiếm</translation>
    </message>
    <message id="promotion_active">
        <source>promotion_active</source>
        <translation>Kích hoạt</translation>
    </message>
    <message id="promotion_notActive">
        <source>promotion_notActive</source>
        <translation>Chưa kích hoạt</translation>
    </message>
    <message id="promotion_from">
        <source>promotion_from</source>
        <translation>Từ</translation>
    </message>
    <message id="promotion_to">
        <source>promotion_to</source>
        <translation>đến</translation>
    </message>
    <message id="promotion_cancel">
        <source>promotion_cancel</source>
        <translation>Huỷ bỏ</translation>
    </message>
    <message id="promotion_selectType">
        <source>promotion_selectType</source>
        <translation>Chọn hình thức</translation>
    </message>
    <message id="promotion_selectDetail">
        <source>promotion_selectDetail</source>
        <translation>Bấm vào chương trình để xem chi tiết</translation>
    </message>
    <message id="promotion_promotionCart">
        <source>promotion_promotionCart</source>
        <translation>Khuyến mại theo đơn hàng</translation>
    </message>
    <message id="promotion_promotionProduct">
        <source>promotion_promotionProduct</source>
        <translation>Khuyến mại theo sản phẩm</translation>
    </message>
    <message id="promotion_type100">
        <source>promotion_type100</source>
        <translation>Giảm giá theo tổng tiền</translation>
    </message>
    <message id="promotion_type102">
        <source>promotion_type102</source>
        <translation>Tặng hàng hóa</translation>
    </message>
    <message id="promotion_type200">
        <source>promotion_type200</source>
        <translation>Mua hàng khuyến mại hàng</translation>
    </message>
    <message id="promotion_selectAll">
        <source>promotion_selectAll</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message id="promotion_unselectAll">
        <source>promotion_unselectAll</source>
        <translation>Bỏ chọn tất cả</translation>
    </message>
    <message id="promotion_applyListBy">
        <source>promotion_applyListBy</source>
        <translation>Danh sách áp dụng cho</translation>
    </message>
    <message id="promotion_customerCard">
        <source>promotion_customerCard</source>
        <translation>Thẻ khách hàng</translation>
    </message>
    <message id="promotion_selectCustomer">
        <source>promotion_selectCustomer</source>
        <translation>Chọn khách hàng</translation>
    </message>
    <message id="promotion_confirm">
        <source>promotion_confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="promotion_noneData">
        <source>promotion_noneData</source>
        <translation>Không có dữ liệu</translation>
    </message>
    <message id="promotion_nonePromotion">
        <source>promotion_nonePromotion</source>
        <translation>Không có chương trình khuyến mại</translation>
    </message>
    <message id="promotion_noneCustomer">
        <source>promotion_noneCustomer</source>
        <translation>Không có khách hàng khả dụng</translation>
    </message>
    <message id="promotion_noneProduct">
        <source>promotion_noneProduct</source>
        <translation>Không có sản phẩm khuyến mại</translation>
    </message>
    <message id="promotion_noneApplies">
        <source>promotion_noneApplies</source>
        <translation>Danh sách áp dụng đang trống</translation>
    </message>
    <message id="promotion_fixedQuantity">
        <source>promotion_fixedQuantity</source>
        <translation>Số lượng hàng khuyến mại không tăng theo số lượng hàng được mua</translation>
    </message>
    <message id="promotion_unit">
        <source>promotion_unit</source>
        <translation>Đơn vị</translation>
    </message>
    <message id="promotion_unitPrice">
        <source>promotion_unitPrice</source>
        <translation>Đơn giá</translation>
    </message>
    <message id="promotion_product">
        <source>promotion_product</source>
        <translation>Sản phẩm</translation>
    </message>
    <message id="promotion_productGroup">
        <source>promotion_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="promotion_createNewValue">
        <source>promotion_createNewValue</source>
        <translation>Thêm mới giá trị</translation>
    </message>
    <message id="promotion_inputQuantity">
        <source>promotion_inputQuantity</source>
        <translation>Nhập số lượng</translation>
    </message>
    <message id="promotion_inputValue">
        <source>promotion_inputValue</source>
        <translation>Nhập giá trị</translation>
    </message>
    <message id="promotion_selectProduct">
        <source>promotion_selectProduct</source>
        <translation>Chọn sản phẩm/nhóm sản phẩm</translation>
    </message>
    <message id="promotion_promotionDiscount">
        <source>promotion_promotionDiscount</source>
        <translation>Khuyến mại giảm giá theo</translation>
    </message>
    <message id="promotion_day">
        <source>promotion_day</source>
        <translation>Ngày</translation>
    </message>
    <message id="promotion_month">
        <source>promotion_month</source>
        <translation>Tháng</translation>
    </message>
    <message id="promotion_back">
        <source>promotion_back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="promotion_notification">
        <source>promotion_notification</source>
        <translation>Thông báo</translation>
    </message>
    <message id="promotion_createSuccess">
        <source>promotion_createSuccess</source>
        <translation>Đã thêm chương trình khuyến mại</translation>
    </message>
    <message id="promotion_updateSuccess">
        <source>promotion_updateSuccess</source>
        <translation>Cập nhật chương trình khuyến mại thành công</translation>
    </message>
    <message id="promotion_deleteSuccess">
        <source>promotion_deleteSuccess</source>
        <translation>Đã xóa chương trình khuyến mại thành công</translation>
    </message>
    <message id="promotion_applySuccess">
        <source>promotion_applySuccess</source>
        <translation>Áp dụng khuyến mại thành công!</translation>
    </message>
    <message id="promotion_confirmDelete">
        <source>promotion_confirmDelete</source>
        <translation>Bạn có chắc chắn muốn xóa chương trình khuyến mại này?</translation>
    </message>
    <message id="promotion_discardChanges">
        <source>promotion_discardChanges</source>
        <translation>Thông tin chương trình sẽ không được lưu khi hủy bỏ. Bạn có chắc chắn rằng muốn thực hiện?</translation>
    </message>
    <message id="promotion_autoApply">
        <source>promotion_autoApply</source>
        <translation>Tự động áp dụng khuyến mại này khi tạo đơn</translation>
    </message>
    <message id="promotion_duplicateGetProduct">
        <source>promotion_duplicateGetProduct</source>
        <translation>Sản phẩm khuyến mại đã trùng với điều kiện của giá trị khuyến mại khác</translation>
    </message>
    <message id="promotion_validateType">
        <source>promotion_validateType</source>
        <translation>Hình thức khuyến mại không được để trống</translation>
    </message>
    <message id="promotion_validateCode">
        <source>promotion_validateCode</source>
        <translation>Mã chương trình không được để trống</translation>
    </message>
    <message id="promotion_validateName">
        <source>promotion_validateName</source>
        <translation>Tên chương trình không được để trống</translation>
    </message>
    <message id="promotion_validateMinValue">
        <source>promotion_validateMinValue</source>
        <translation>Giá trị tối thiểu không hợp lệ</translation>
    </message>
    <message id="promotion_validateMaxValue">
        <source>promotion_validateMaxValue</source>
        <translation>Giá trị tối đa phải lớn hơn giá trị tối thiểu</translation>
    </message>
    <message id="promotion_validateMaxValueNotEmpty">
        <source>promotion_validateMaxValueNotEmpty</source>
        <translation>Giá trị tối đa không được để trống</translation>
    </message>
    <message id="promotion_validateDiscountValue">
        <source>promotion_validateDiscountValue</source>
        <translation>Giá trị giảm giá theo giá trị không để trống</translation>
    </message>
    <message id="promotion_validateDiscountPercent">
        <source>promotion_validateDiscountPercent</source>
        <translation>Giá trị giảm giá theo phần trăm không để trống</translation>
    </message>
    <message id="promotion_validateDiscountPercentNotValid">
        <source>promotion_validateDiscountPercentNotValid</source>
        <translation>Giá trị giảm giá theo phần trăm không hợp lệ</translation>
    </message>
    <message id="promotion_validateGetProduct">
        <source>promotion_validateGetProduct</source>
        <translation>Số lượng hàng khuyến mại không được trống</translation>
    </message>
    <message id="promotion_validateGetProductGroupId">
        <source>promotion_validateGetProductGroupId</source>
        <translation>Sản phẩm/nhóm sản phẩm khuyến mại không được trống</translation>
    </message>
    <message id="promotion_validateBuyProduct">
        <source>promotion_validateBuyProduct</source>
        <translation>Số lượng hàng khuyến mại không được trống</translation>
    </message>
    <message id="promotion_validateBuyProductGroupId">
        <source>promotion_validateBuyProductGroupId</source>
        <translation>Sản phẩm/nhóm sản phẩm khuyến mại không được trống</translation>
    </message>
    <message id="promotion_validateDuplicateValue">
        <source>promotion_validateDuplicateValue</source>
        <translation>Giá trị khuyến mại bị trùng</translation>
    </message>
    <message id="processingArea_listProcessingArea">
        <source>processingArea_listProcessingArea</source>
        <translation>Khu vực chế biến</translation>
    </message>
    <message id="processingArea_active">
        <source>processingArea_active</source>
        <translation>Đang hoạt động</translation>
    </message>
    <message id="processingArea_inactive">
        <source>processingArea_inactive</source>
        <translation>Ngừng hoạt động</translation>
    </message>
    <message id="processingArea_deleted">
        <source>processingArea_deleted</source>
        <translation>Đã xoá</translation>
    </message>
    <message id="processingArea_processingAreaNotFound">
        <source>processingArea_processingAreaNotFound</source>
        <translation>Không tìm thấy khu vực chế biến</translation>
    </message>
    <message id="processingArea_processingAreaEmpty">
        <source>processingArea_processingAreaEmpty</source>
        <translation>Chưa có khu vực chế biến nào</translation>
    </message>
    <message id="processingArea_areaDetail">
        <source>processingArea_areaDetail</source>
        <translation>Chi tiết khu vực</translation>
    </message>
    <message id="processingArea_info">
        <source>processingArea_info</source>
        <translation>Thông tin khu vực</translation>
    </message>
    <message id="processingArea_listProduct">
        <source>processingArea_listProduct</source>
        <translation>Danh sách sản phẩm</translation>
    </message>
    <message id="processingArea_createArea">
        <source>processingArea_createArea</source>
        <translation>Tạo khu vực</translation>
    </message>
    <message id="processingArea_managePrinter">
        <source>processingArea_managePrinter</source>
        <translation>Quản lý máy in</translation>
    </message>
    <message id="processingArea_kitchen">
        <source>processingArea_kitchen</source>
        <translation>Bếp</translation>
    </message>
    <message id="processingArea_both">
        <source>processingArea_both</source>
        <translation>Cả hai</translation>
    </message>
    <message id="processingArea_displaySetting">
        <source>processingArea_displaySetting</source>
        <translation>Cài đặt hiển thị</translation>
    </message>
    <message id="processingArea_status">
        <source>processingArea_status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="processingArea_viewAll">
        <source>processingArea_viewAll</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="processingArea_areaName">
        <source>processingArea_areaName</source>
        <translation>Tên khu vực</translation>
    </message>
    <message id="processingArea_areaNameHint">
        <source>processingArea_areaNameHint</source>
        <translation>Ví dụ: Quầy pha chế</translation>
    </message>
    <message id="processingArea_cancel">
        <source>processingArea_cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="processingArea_update">
        <source>processingArea_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="processingArea_delete">
        <source>processingArea_delete</source>
        <translation>Xoá</translation>
    </message>
    <message id="processingArea_addArea">
        <source>processingArea_addArea</source>
        <translation>Thêm khu vực</translation>
    </message>
    <message id="processingArea_productNotFound">
        <source>processingArea_productNotFound</source>
        <translation>Không tìm thấy sản phẩm</translation>
    </message>
    <message id="processingArea_productEmpty">
        <source>processingArea_productEmpty</source>
        <translation>Khu vực chưa có sản phẩm nào</translation>
    </message>
    <message id="processingArea_messageDeleteArea">
        <source>processingArea_messageDeleteArea</source>
        <translation>Bạn có chắc chắn muốn xoá khu vực này?</translation>
    </message>
    <message id="processingArea_messageDeleteAreaHasProduct">
        <source>processingArea_messageDeleteAreaHasProduct</source>
        <translation>Khu vực đang có sản phẩm. Bạn có chắc chắn muốn xoá khu vực này?</translation>
    </message>
    <message id="processingArea_clickAreaToSeeDetail">
        <source>processingArea_clickAreaToSeeDetail</source>
        <translation>Nhấn vào khu vực để xem chi tiết</translation>
    </message>
    <message id="processingArea_productCode">
        <source>processingArea_productCode</source>
        <translation>Mã</translation>
    </message>
    <message id="processingArea_processingArea">
        <source>processingArea_processingArea</source>
        <translation>Khu vực chế biến</translation>
    </message>
    <message id="processingArea_messageDeleteProduct">
        <source>processingArea_messageDeleteProduct</source>
        <translation>Bạn có chắc chắn muốn xoá sản phẩm khỏi khu vực này?</translation>
    </message>
    <message id="processingArea_usingProduct">
        <source>processingArea_usingProduct</source>
        <translation>Sản phẩm đang sử dụng</translation>
    </message>
    <message id="processingArea_unit">
        <source>processingArea_unit</source>
        <translation>Đơn vị</translation>
    </message>
    <message id="processingArea_productGroup">
        <source>processingArea_productGroup</source>
        <translation>Nhóm sản phẩm</translation>
    </message>
    <message id="processingArea_areaNote">
        <source>processingArea_areaNote</source>
        <translation>Sản phẩm cần thuộc một khu vực chế biến để in phiếu và hiển thị ở bếp</translation>
    </message>
    <message id="processingArea_dialogAddProductTitle">
        <source>processingArea_dialogAddProductTitle</source>
        <translation>Sản phẩm @productName đang ở khu vực @processingAreaName bạn có chắc muốn đổi khu vực?</translation>
    </message>
    <message id="processingArea_confirmBack">
        <source>processingArea_confirmBack</source>
        <translation>Thông tin khu vực chưa được lưu, bạn có chắc chắn muốn thoát?</translation>
    </message>
    <message id="processingArea_listProductMustNotBeEmpty">
        <source>processingArea_listProductMustNotBeEmpty</source>
        <translation>Danh sách sản phẩm không được để trống</translation>
    </message>
    <message id="processingArea_cannotDeleleLastProduct">
        <source>processingArea_cannotDeleleLastProduct</source>
        <translation>Sản phẩm @productName là sản phẩm cuối cùng trong khu vực này, không thể xoá</translation>
    </message>
    <message id="processing_kitchen">
        <source>processing_kitchen</source>
        <translation>Bếp</translation>
    </message>
    <message id="processing_preparation">
        <source>processing_preparation</source>
        <translation>Chờ chế biến</translation>
    </message>
    <message id="processing_completion">
        <source>processing_completion</source>
        <translation>Chờ cung ứng</translation>
    </message>
    <message id="processing_priority">
        <source>processing_priority</source>
        <translation>Ưu tiên</translation>
    </message>
    <message id="processing_dishPriority">
        <source>processing_dishPriority</source>
        <translation>Theo món</translation>
    </message>
    <message id="processing_tablePriority">
        <source>processing_tablePriority</source>
        <translation>Theo bàn</translation>
    </message>
    <message id="processing_quantity">
        <source>processing_quantity</source>
        <translation>Số lượng</translation>
    </message>
    <message id="processing_order">
        <source>processing_order</source>
        <translation>Đơn</translation>
    </message>
    <message id="processing_orderType_home">
        <source>processing_orderType_home</source>
        <translation>Mang về</translation>
    </message>
    <message id="processing_orderType_table">
        <source>processing_orderType_table</source>
        <translation>Bàn @table</translation>
    </message>
    <message id="processing_complete_completeOne">
        <source>processing_complete_completeOne</source>
        <translation>Xong 1 món</translation>
    </message>
    <message id="processing_complete_completeAll">
        <source>processing_complete_completeAll</source>
        <translation>Xong tất cả</translation>
    </message>
    <message id="processing_complete_viewAsTopping">
        <source>processing_complete_viewAsTopping</source>
        <translation>Xem theo món bán kèm</translation>
    </message>
    <message id="processing_completeTable">
        <source>processing_completeTable</source>
        <translation>Xong @amount món</translation>
    </message>
    <message id="processing_completeNoti_completeOne">
        <source>processing_completeNoti_completeOne</source>
        <translation>Đã chế biến xong 1 món @dish</translation>
    </message>
    <message id="processing_completeNoti_completeAll">
        <source>processing_completeNoti_completeAll</source>
        <translation>Đã chế biến xong tất cả các món @dish</translation>
    </message>
    <message id="processing_servedNoti_servedOne">
        <source>processing_servedNoti_servedOne</source>
        <translation>Đã cung ứng xong 1 món @dish</translation>
    </message>
    <message id="processing_servedNoti_servedAll">
        <source>processing_servedNoti_servedAll</source>
        <translation>Đã cung ứng xong tất cả các món @dish</translation>
    </message>
    <message id="processing_byUser">
        <source>processing_byUser</source>
        <translation> - Bởi @user</translation>
    </message>
    <message id="processing_notification_requestPreparation">
        <source>processing_notification_requestPreparation</source>
        <translation>Có món mới cần chế biến</translation>
    </message>
    <message id="processing_notification_completePreparation">
        <source>processing_notification_completePreparation</source>
        <translation>Đã chế biến xong</translation>
    </message>
    <message id="processing_notification_served">
        <source>processing_notification_served</source>
        <translation>Đã cung ứng</translation>
    </message>
    <message id="processing_served_servedOne">
        <source>processing_served_servedOne</source>
        <translation>Cung ứng 1 món</translation>
    </message>
    <message id="processing_served_servedAll">
        <source>processing_served_servedAll</source>
        <translation>Cung ứng tất cả</translation>
    </message>
    <message id="processing_served_servedWithTopping">
        <source>processing_served_servedWithTopping</source>
        <translation>Cung ứng kèm món bán kèm</translation>
    </message>
    <message id="processing_cancelProcessing">
        <source>processing_cancelProcessing</source>
        <translation>Huỷ @amount bởi @user lúc @time</translation>
    </message>
    <message id="processing_cancel_cancel">
        <source>processing_cancel_cancel</source>
        <translation>Huỷ</translation>
    </message>
    <message id="processing_cancel_by">
        <source>processing_cancel_by</source>
        <translation>bởi</translation>
    </message>
    <message id="processing_cancel_in">
        <source>processing_cancel_in</source>
        <translation>lúc</translation>
    </message>
    <message id="processing_emptyDone">
        <source>processing_emptyDone</source>
        <translation>Không có món nào chờ cung ứng</translation>
    </message>
    <message id="processing_emptyPrepair">
        <source>processing_emptyPrepair</source>
        <translation>Không có món nào chờ chế biến</translation>
    </message>
    <message id="printerSetting_listPrinter">
        <source>printerSetting_listPrinter</source>
        <translation>Danh sách máy in</translation>
    </message>
    <message id="printerSetting_printerEmpty">
        <source>printerSetting_printerEmpty</source>
        <translation>Chưa có máy in nào</translation>
    </message>
    <message id="printerSetting_function">
        <source>printerSetting_function</source>
        <translation>Chức năng</translation>
    </message>
    <message id="printerSetting_printWhenReady">
        <source>printerSetting_printWhenReady</source>
        <translation>In khi chế biến xong</translation>
    </message>
    <message id="printerSetting_printWhenError">
        <source>printerSetting_printWhenError</source>
        <translation>In khi có lỗi</translation>
    </message>
    <message id="printerSetting_printByArea">
        <source>printerSetting_printByArea</source>
        <translation>In theo khu vực chế biến</translation>
    </message>
    <message id="printerSetting_addNewPrinter">
        <source>printerSetting_addNewPrinter</source>
        <translation>Thêm mới máy in</translation>
    </message>
    <message id="printerSetting_detailPrinter">
        <source>printerSetting_detailPrinter</source>
        <translation>Chi tiết máy in</translation>
    </message>
    <message id="printerSetting_printerName">
        <source>printerSetting_printerName</source>
        <translation>Tên máy in</translation>
    </message>
    <message id="printerSetting_printerNameHint">
        <source>printerSetting_printerNameHint</source>
        <translation>Ví dụ: Máy in 1</translation>
    </message>
    <message id="printerSetting_paperSize">
        <source>printerSetting_paperSize</source>
        <translation>Khổ giấy in</translation>
    </message>
    <message id="printerSetting_printerType">
        <source>printerSetting_printerType</source>
        <translation>Loại máy in</translation>
    </message>
    <message id="printerSetting_cancel">
        <source>printerSetting_cancel</source>
        <translation>Huỷ bỏ</translation>
    </message>
    <message id="printerSetting_update">
        <source>printerSetting_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="printerSetting_continue">
        <source>printerSetting_continue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="printerSetting_recommend">
        <source>printerSetting_recommend</source>
        <translation>Khuyên dùng</translation>
    </message>
    <message id="printerSetting_enter_printer_ip_address">
        <source>printerSetting_enter_printer_ip_address</source>
        <translation>Nhập địa chỉ IP máy in</translation>
    </message>
    <message id="printerSetting_config_printer">
        <source>printerSetting_config_printer</source>
        <translation>Thiết lập máy in</translation>
    </message>
    <message id="printerSetting_connectionGuideTitle">
        <source>printerSetting_connectionGuideTitle</source>
        <translation>Hướng dẫn kết nối</translation>
    </message>
    <message id="printerSetting_connectionGuide1">
        <source>printerSetting_connectionGuide1</source>
        <translation>Kết nối máy in với Modem Internet qua cổng LAN</translation>
    </message>
    <message id="printerSetting_connectionGuide2">
        <source>printerSetting_connectionGuide2</source>
        <translation>Thiết bị ghi đơn, thanh toán phải kết nối cùng mạng với máy in</translation>
    </message>
    <message id="printerSetting_connectionGuide3">
        <source>printerSetting_connectionGuide3</source>
        <translation>Cấu hình địa chỉ IP máy in và nhập chính xác vào app Tallyra</translation>
    </message>
    <message id="printerSetting_selectPrinterType">
        <source>printerSetting_selectPrinterType</source>
        <translation>Chọn loại máy in</translation>
    </message>
    <message id="printerSetting_ipAddressHint">
        <source>printerSetting_ipAddressHint</source>
        <translation>192.168.1.2</translation>
    </message>
    <message id="printerSetting_back">
        <source>printerSetting_back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="printerSetting_complete">
        <source>printerSetting_complete</source>
        <translation>Hoàn tất</translation>
    </message>
    <message id="printerSetting_pressToScanPrinter">
        <source>printerSetting_pressToScanPrinter</source>
        <translation>Nhấn để tìm lại máy in</translation>
    </message>
    <message id="printerSetting_printerNotFound">
        <source>printerSetting_printerNotFound</source>
        <translation>Không tìm thấy máy in nào</translation>
    </message>
    <message id="printerSetting_invalidIpAddress">
        <source>printerSetting_invalidIpAddress</source>
        <translation>Địa chỉ IP không hợp lệ</translation>
    </message>
    <message id="printerSetting_noPrinterSelected">
        <source>printerSetting_noPrinterSelected</source>
        <translation>Chưa có máy in được chọn</translation>
    </message>
    <message id="printerSetting_clickPrinterToSeeDetail">
        <source>printerSetting_clickPrinterToSeeDetail</source>
        <translation>Nhấn vào máy in để xem chi tiết</translation>
    </message>
    <message id="printerSetting_bluetooth">
        <source>printerSetting_bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message id="printerSetting_lan">
        <source>printerSetting_lan</source>
        <translation>Máy in LAN</translation>
    </message>
    <message id="printerSetting_messageDeletePrinter">
        <source>printerSetting_messageDeletePrinter</source>
        <translation>Bạn có muốn xoá máy in này không?</translation>
    </message>
    <message id="printerSetting_delete">
        <source>printerSetting_delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="printerSetting_k58">
        <source>printerSetting_k58</source>
        <translation>Khổ in 58mm</translation>
    </message>
    <message id="printerSetting_k80">
        <source>printerSetting_k80</source>
        <translation>Khổ in 80mm</translation>
    </message>
    <message id="printerSetting_saved_print_config">
        <source>printerSetting_saved_print_config</source>
        <translation>Đã lưu cài đặt in</translation>
    </message>
    <message id="printerSetting_ipAddress">
        <source>printerSetting_ipAddress</source>
        <translation>Địa chỉ IP</translation>
    </message>
    <message id="printerSetting_ipAddressEmpty">
        <source>printerSetting_ipAddressEmpty</source>
        <translation>Địa chỉ IP không được để trống</translation>
    </message>
    <message id="notification_title">
        <source>notification_title</source>
        <translation>Thông báo</translation>
    </message>
    <message id="notification_now">
        <source>notification_now</source>
        <translation>bây giờ</translation>
    </message>
    <message id="notification_daysAgo">
        <source>notification_daysAgo</source>
        <translation>ngày trước</translation>
    </message>
    <message id="notification_hoursAgo">
        <source>notification_hoursAgo</source>
        <translation>giờ trước</translation>
    </message>
    <message id="notification_minutesAgo">
        <source>notification_minutesAgo</source>
        <translation>phút trước</translation>
    </message>
    <message id="notification_secondsAgo">
        <source>notification_secondsAgo</source>
        <translation>giây trước</translation>
    </message>
    <message id="notification_justNow">
        <source>notification_justNow</source>
        <translation>vừa mới xong</translation>
    </message>
    <message id="notification_processing">
        <source>notification_processing</source>
        <translation>Chế biến</translation>
    </message>
    <message id="notification_processed">
        <source>notification_processed</source>
        <translation>Cung ứng</translation>
    </message>
    <message id="notification_cancel">
        <source>notification_cancel</source>
        <translation>Hủy món</translation>
    </message>
    <message id="notification_all">
        <source>notification_all</source>
        <translation>Tất cả</translation>
    </message>
    <message id="notification_notificationKitchen">
        <source>notification_notificationKitchen</source>
        <translation>Thông báo bếp</translation>
    </message>
    <message id="notification_createOrder">
        <source>notification_createOrder</source>
        <translation>Tạo đơn hàng</translation>
    </message>
    <message id="notification_emptyNotification">
        <source>notification_emptyNotification</source>
        <translation>Không có thông báo</translation>
    </message>
    <message id="permission_label">
        <source>permission_label</source>
        <translation>Vai trò</translation>
    </message>
    <message id="permission_hintSearch">
        <source>permission_hintSearch</source>
        <translation>Nhập tên vai trò cần tìm kiếm</translation>
    </message>
    <message id="permission_hintCodePermission">
        <source>permission_hintCodePermission</source>
        <translation>Ví dụ: Mã vai trò 1</translation>
    </message>
    <message id="permission_hintNamePermission">
        <source>permission_hintNamePermission</source>
        <translation>Ví dụ: Tên vai trò 1</translation>
    </message>
    <message id="permission_createPermission">
        <source>permission_createPermission</source>
        <translation>Tạo mới vai trò</translation>
    </message>
    <message id="permission_updatePermission">
        <source>permission_updatePermission</source>
        <translation>Chi tiết vai trò</translation>
    </message>
    <message id="permission_emptyPermission">
        <source>permission_emptyPermission</source>
        <translation>Không có vai trò</translation>
    </message>
    <message id="permission_code">
        <source>permission_code</source>
        <translation>Mã vai trò</translation>
    </message>
    <message id="permission_name">
        <source>permission_name</source>
        <translation>Tên vai trò</translation>
    </message>
    <message id="permission_update">
        <source>permission_update</source>
        <translation>Cập nhật</translation>
    </message>
    <message id="permission_duplicate">
        <source>permission_duplicate</source>
        <translation>Nhân bản</translation>
    </message>
    <message id="permission_edit">
        <source>permission_edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="permission_add">
        <source>permission_add</source>
        <translation>Thêm mới</translation>
    </message>
    <message id="permission_empty">
        <source>permission_empty</source>
        <translation>Hãy chọn hoặc tạo thêm vai trò mới</translation>
    </message>
    <message id="permission_alert">
        <source>permission_alert</source>
        <translation>Mọi chỉnh sửa sẽ được áp dụng cho tất cả nhân viên có vai trò này</translation>
    </message>
    <message id="permission_deleteNoti">
        <source>permission_deleteNoti</source>
        <translation>Bạn có chắc chắn muốn xoá vai trò này?</translation>
    </message>
    <message id="error_unexpected">
        <source>error_unexpected</source>
        <translation>Đã có lỗi xảy ra, Quý khách vui lòng thử lại sau</translation>
    </message>
    <message id="error_replyTooLarge">
        <source>error_replyTooLarge</source>
        <translation>Dữ liệu máy chủ trả về quá lớn, Quý khách vui lòng thử lại sau</translation>
    </message>
    <message id="error_keyStoreUnavailable">
        <source>error_keyStoreUnavailable</source>
        <translation>Không kết nối được kho khóa bảo mật của máy (Secret Service), nơi Tallyra lưu mật khẩu và phiên đăng nhập. Vui lòng khởi động và mở khóa kho khóa (GNOME Keyring hoặc KWallet) rồi thử lại.</translation>
    </message>
    <message id="app_featureUnavailable">
        <source>app_featureUnavailable</source>
        <translation>Chức năng này chưa có trong phiên bản này</translation>
    </message>
    <message id="app_back">
        <source>app_back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="splash_storeFailedTitle">
        <source>splash_storeFailedTitle</source>
        <translation>Không mở được dữ liệu trên máy</translation>
    </message>
    <message id="splash_storeFailedHint">
        <source>splash_storeFailedHint</source>
        <translation>Hãy kiểm tra ổ đĩa còn chỗ trống và thư mục @folder cho phép ghi, rồi mở lại ứng dụng.</translation>
    </message>
    <message id="splash_quit">
        <source>splash_quit</source>
        <translation>Thoát</translation>
    </message>
    <message id="login_appTitle">
        <source>login_appTitle</source>
        <translation>TALLYRA</translation>
    </message>
    <message id="login_showPassword">
        <source>login_showPassword</source>
        <translation>Hiện mật khẩu</translation>
    </message>
    <message id="order_barcodeEmpty">
        <source>order_barcodeEmpty</source>
        <translation>Chưa có mã vạch để tìm sản phẩm</translation>
    </message>
    <message id="order_barcodeNotFound">
        <source>order_barcodeNotFound</source>
        <translation>Không tìm thấy sản phẩm có mã vạch @code</translation>
    </message>
    <message id="order_overStockMessage">
        <source>order_overStockMessage</source>
        <translation>Sản phẩm @name xuất quá số lượng tồn (@stock @unit)</translation>
    </message>
    <message id="standalone_noAccount">
        <source>standalone_noAccount</source>
        <translation>Chưa có tài khoản phát triển: đặt TALLYRA_DEV_USER và TALLYRA_DEV_PASSWORD rồi chạy lại</translation>
    </message>
    <message id="standalone_wrongAccount">
        <source>standalone_wrongAccount</source>
        <translation>Tài khoản hoặc mật khẩu không đúng. Bạn vui lòng kiểm tra lại!</translation>
    </message>
    <message id="standalone_needCompanyId">
        <source>standalone_needCompanyId</source>
        <translation>Tài khoản nhiều cửa hàng, vui lòng nhập thêm id công ty</translation>
    </message>
    <message id="env_switcherTitle">
        <source>env_switcherTitle</source>
        <translation>Cấu hình môi trường</translation>
    </message>
    <message id="env_current">
        <source>env_current</source>
        <translation>Môi trường: </translation>
    </message>
    <message id="companyManage_noOwner">
        <source>companyManage_noOwner</source>
        <translation>Chưa có công ty chủ để thêm cửa hàng</translation>
    </message>
    <message id="changePassword_title">
        <source>changePassword_title</source>
        <translation>Đổi mật khẩu</translation>
    </message>
    <message id="profile_copyright">
        <source>profile_copyright</source>
        <translation>© 2022 - @year Tallyra. Bảo lưu mọi quyền.</translation>
    </message>
    <message id="profile_hotline">
        <source>profile_hotline</source>
        <translation>@SUPPORT_HOTLINE@</translation>
    </message>
    <message id="list_noSearchResult">
        <source>list_noSearchResult</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="staff_listEmpty">
        <source>staff_listEmpty</source>
        <translation>Danh sách nhân viên trống!</translation>
    </message>
    <message id="staff_noSearchResult">
        <source>staff_noSearchResult</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="permission_noSearchResult">
        <source>permission_noSearchResult</source>
        <translation>Không có kết quả tìm kiếm</translation>
    </message>
    <message id="staffDetail_emailHint">
        <source>staffDetail_emailHint</source>
        <translation>Ví dụ: nhanvien@vidu.vn</translation>
    </message>
    <message id="device_takeOverQuestion">
        <source>device_takeOverQuestion</source>
        <translation>Tên thiết bị đã được đăng ký. Có phải bạn đã cài đặt lại hoặc sử dụng ứng dụng trên thiết bị khác. Bạn có muốn tiếp tục sử dụng tên thiết bị này không?</translation>
    </message>
    <message id="device_freeNameQuestion">
        <source>device_freeNameQuestion</source>
        <translation>Tên này chưa được sử dụng, vui lòng bấm  "Tiếp tục"  để hoàn tất đặt tên cho thiết bị</translation>
    </message>
    <message id="device_continue">
        <source>device_continue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message id="device_registeredCode">
        <source>device_registeredCode</source>
        <translation>Đăng ký thành công. Mã thiết bị của bạn là @code</translation>
    </message>
    <message id="processingArea_saveSuccess">
        <source>processingArea_saveSuccess</source>
        <translation>Đã lưu khu vực chế biến</translation>
    </message>
    <message id="processingArea_deleteSuccess">
        <source>processingArea_deleteSuccess</source>
        <translation>Đã xoá khu vực chế biến</translation>
    </message>
    <message id="config_notLoaded">
        <source>config_notLoaded</source>
        <translation>Chưa tải được cấu hình cửa hàng từ máy chủ, chưa thể lưu. Vui lòng mở lại trang khi có kết nối</translation>
    </message>
    <message id="error_badCredentials">
        <source>error_badCredentials</source>
        <translation>Tài khoản hoặc mật khẩu không đúng. Bạn vui lòng kiểm tra lại!</translation>
    </message>
    <message id="error_userNotFound">
        <source>error_userNotFound</source>
        <translation>Tài khoản không tồn tại, xin vui lòng thử lại</translation>
    </message>
    <message id="label_accessDenied">
        <source>label_accessDenied</source>
        <translation>Bạn không có quyền truy cập chức năng này</translation>
    </message>
    <message id="label_billionShort">
        <source>label_billionShort</source>
        <translation>Tỷ</translation>
    </message>
    <message id="bills_deleteOfflineOrder">
        <source>bills_deleteOfflineOrder</source>
        <translation>Đơn hàng @code sẽ bị xoá vĩnh viễn và không thể khôi phục. Bạn có tiếp tục?</translation>
    </message>
    <message id="history_2.11.1">
        <source>history_2.11.1</source>
        <translation>- Thêm mới chức năng Chương trình khuyến mãi
- Phân quyền cho từng nhân viên
- Cấu hình hiển thị cửa hàng</translation>
    </message>
    <message id="history_2.10.1">
        <source>history_2.10.1</source>
        <translation>Cập nhật sửa lỗi không sinh dòng chiết khấu khi tạo đơn, in đơn</translation>
    </message>
    <message id="history_2.9.3">
        <source>history_2.9.3</source>
        <translation>Sửa lỗi khi tạo nhanh khách hàng màn tạo đơn</translation>
    </message>
    <message id="history_2.9.2">
        <source>history_2.9.2</source>
        <translation>- Cập nhật lại chức năng giảm giá đơn.
- Sửa lỗi không hiện kết nối máy in Bluetooth trên tablet</translation>
    </message>
    <message id="history_2.9.1">
        <source>history_2.9.1</source>
        <translation>- Cập nhật chức năng thông báo bếp.
- Cập nhật giao diện mới.
- Cập nhật chức năng thông báo.</translation>
    </message>
    <message id="history_2.8.2">
        <source>history_2.8.2</source>
        <translation>- Sửa lỗi không tạo được khu vực bàn.
- Giảm trừ thuế của sản phẩm bán kèm.
- Sửa lỗi sai giá tiền khi cập nhật đơn hàng.
- Sửa giao diện một số màn hình.
- Cập nhật mẫu in đơn hàng.</translation>
    </message>
    <message id="history_2.8.1">
        <source>history_2.8.1</source>
        <translation>- Thêm chức năng thẻ khách hàng, quản lý thẻ.
- Thanh toán đơn hàng với thẻ, điểm tích lũy.
- Thêm chức năng quản lý voucher, thanh toán đơn hàng với voucher</translation>
    </message>
    <message id="history_2.7.3">
        <source>history_2.7.3</source>
        <translation>- Thêm giảm trừ theo từng sản phẩm
- Thêm thông tin người mua hàng
- Bỏ loại thuế khác
- Cho phép sửa nội dung giảm giá</translation>
    </message>
    <message id="history_2.7.2">
        <source>history_2.7.2</source>
        <translation>- Thêm giảm trừ theo từng sản phẩm.
- Thêm thông tin người mua hàng
- Bỏ loại thuế khác
- Cho phép sửa nội dung giảm giá</translation>
    </message>
    <message id="history_2.7.1">
        <source>history_2.7.1</source>
        <translation>- Thêm chức năng Hủy đơn hàng
- Tạo nhóm bán kèm, sản phẩm bán kèm
- Tạo đơn có sản phẩm bán kèm
- Giảm trừ thuế theo nghị định 44/2023/NĐ-CP</translation>
    </message>
    <message id="history_2.6.5">
        <source>history_2.6.5</source>
        <translation>- Cập nhật mẫu in lưu đơn
- Sửa một số lỗi giao diện</translation>
    </message>
    <message id="history_2.6.1">
        <source>history_2.6.1</source>
        <translation>- Thêm chức năng Quản lý cửa hàng
- Thêm tính năng quản lý Thu/chi
- Cập nhật hình thức Đổi mật khẩu
- Thêm chức năng Quên mật khẩu
- Thêm tính năng Cảnh báo tồn kho
- Báo cáo: Lợi nhuận theo sản phẩm, Tổng hợp tồn kho, Sản phẩm bán chạy
- Cập nhật giao diện ứng dụng.</translation>
    </message>
    <message id="history_2.5.3">
        <source>history_2.5.3</source>
        <translation>- Thêm tính năng mô tả đơn hàng
- Thay đổi cơ chế nhập số lượng lẻ từ 0</translation>
    </message>
    <message id="history_2.5.2">
        <source>history_2.5.2</source>
        <translation>- Cập nhật Ghi chú đơn hàng
- Sửa lỗi làm tròn thành tiền.</translation>
    </message>
    <message id="history_2.5.1">
        <source>history_2.5.1</source>
        <translation>- Tạo đơn hàng với đơn vị tính chuyển đổi
- Sửa lỗi tồn đọng
- Sửa tồn kho, Cập nhật số lượng tồn kho với đơn vị tính chuyển đổi</translation>
    </message>
    <message id="history_2.0.2">
        <source>history_2.0.2</source>
        <translation>Cập nhật hình chức năng mới và sửa lỗi gặp phải ở phiên bản trước:
- Chức năng sửa đơn hàng đối với đơn hàng chưa hoàn thành
- Thêm Sổ kho, thông tin nhập/xuất kho
- Thêm hình thức nhà cung cấp
- Báo cáo Doanh thu, Lợi nhuận (Ước tính)
- Quản lý máy in (đổi máy in, thu nhỏ mẫu in)
- Thêm đơn vị tính chuyển đổi trong danh mục sản phẩm</translation>
    </message>
    <message id="history_2.0.1">
        <source>history_2.0.1</source>
        <translation>Thêm chức năng:
- Thêm đơn vị tính.
- Cho phép nhập số lượng, đơn giá thập phân.
- Hiển thị thông tin kết nối hóa đơn điện tử.
- Thêm cấu hình token-Mới tạo lập
- Sửa bàn phím nhập thông tin tiền tệ.
- Sửa lỗi tồn.</translation>
    </message>
    <message id="history_2.0.0">
        <source>history_2.0.0</source>
        <translation>Cập nhật phiên bản mới với nhiều tính năng, hệ thống tập trung, đồng bộ giữa các công ty, hộ kinh doanh:
- Quản lý đơn hàng
- Hóa đơn điện tử
- Tạo đơn hàng khi không có kết nối mạng
- Quản lý bàn
- Quản lý sản phẩm
- Quản lý nhân viên</translation>
    </message>
    <message id="history_1.2.0">
        <source>history_1.2.0</source>
        <translation>Cập nhật hình thức in không bao gồm giờ đơn hàng.
Thông báo cập nhật phiên bản mới.</translation>
    </message>
    <message id="history_1.1.6">
        <source>history_1.1.6</source>
        <translation>Thêm chức năng sửa tiền thuế.
Khôi phục dữ liệu đã đồng bộ tự động.
Sửa lỗi nhập tài khoản ngân hàng.</translation>
    </message>
    <message id="history_1.1.2">
        <source>history_1.1.2</source>
        <translation>Sửa lỗi thông báo hóa đơn điện tử</translation>
    </message>
    <message id="history_1.1.1">
        <source>history_1.1.1</source>
        <translation>Tối ưu đăng nhập hệ thống demo</translation>
    </message>
    <message id="history_1.1.0">
        <source>history_1.1.0</source>
        <translation>Cập nhật chức năng in bluetooth, sửa hóa đơn.</translation>
    </message>
    <message id="history_1.0.5">
        <source>history_1.0.5</source>
        <translation>Cập nhật chức năng in qua bluetooth</translation>
    </message>
    <message id="bills_noteDeleteBillOffline">
        <source>bills_noteDeleteBillOffline</source>
        <translation>Đơn hàng @code sẽ bị xoá vĩnh viễn và không thể khôi phục. Bạn có tiếp tục?</translation>
    </message>
    <message id="bills_syncLeftWaiting">
        <source>bills_syncLeftWaiting</source>
        <translation>@number đơn hàng chưa đồng bộ được và vẫn chờ đồng bộ, vui lòng thử lại sau</translation>
    </message>
    <message id="bills_syncNoPayment">
        <source>bills_syncNoPayment</source>
        <translation>@number đơn hàng chưa có thông tin thanh toán nên chưa được đồng bộ</translation>
    </message>
    <message id="bills_syncNumberHeld">
        <source>bills_syncNumberHeld</source>
        <translation>Máy chủ đang giữ một đơn hàng khác cùng số @code, đơn hàng này chưa được đồng bộ</translation>
    </message>
    <message id="bills_syncNotConfirmed">
        <source>bills_syncNotConfirmed</source>
        <translation>Chưa xác nhận được đơn hàng @code đã lên máy chủ. Hãy tìm đơn trong danh sách đơn hàng trước khi nhập lại</translation>
    </message>
    <message id="bills_unconfirmed">
        <source>bills_unconfirmed</source>
        <translation>Chưa xác nhận</translation>
    </message>
    <message id="bills_statusReturned">
        <source>bills_statusReturned</source>
        <translation>Trả hàng</translation>
    </message>
    <message id="bills_detailHeader">
        <source>bills_detailHeader</source>
        <translation>Chi tiết đơn hàng</translation>
    </message>
    <message id="bills_detailLoadFailed">
        <source>bills_detailLoadFailed</source>
        <translation>Không tải được đơn hàng</translation>
    </message>
    <message id="bills_monthNumber">
        <source>bills_monthNumber</source>
        <translation>Tháng @number</translation>
    </message>
    <message id="product_barcodeTitle">
        <source>product_barcodeTitle</source>
        <translation>Tìm theo mã vạch</translation>
    </message>
    <message id="product_barcodeHint">
        <source>product_barcodeHint</source>
        <translation>Quét hoặc nhập mã vạch</translation>
    </message>
    <message id="product_manageTitle">
        <source>product_manageTitle</source>
        <translation>Quản lý sản phẩm</translation>
    </message>
    <message id="customer_rowPhone">
        <source>customer_rowPhone</source>
        <translation>SĐT: @phone</translation>
    </message>
    <message id="customer_rowTaxCode">
        <source>customer_rowTaxCode</source>
        <translation> - MST: @taxCode</translation>
    </message>
    <message id="receiptPayment_emptyList">
        <source>receiptPayment_emptyList</source>
        <translation>Chưa có phiếu thu chi nào trong khoảng thời gian này</translation>
    </message>
    <message id="order_allGroups">
        <source>order_allGroups</source>
        <translation>Tất cả</translation>
    </message>
    <message id="order_deliveryAtTable">
        <source>order_deliveryAtTable</source>
        <translation>Ăn tại bàn</translation>
    </message>
    <message id="order_deliveryTakeAway">
        <source>order_deliveryTakeAway</source>
        <translation>Mang về</translation>
    </message>
    <message id="order_deliveryShip">
        <source>order_deliveryShip</source>
        <translation>Giao hàng</translation>
    </message>
    <message id="order_productInfoTitle">
        <source>order_productInfoTitle</source>
        <translation>Thông tin chi tiết sản phẩm</translation>
    </message>
    <message id="order_priceLabel">
        <source>order_priceLabel</source>
        <translation>Giá tiền</translation>
    </message>
    <message id="order_waitingQuantity">
        <source>order_waitingQuantity</source>
        <translation>Số lượng chờ chế biến</translation>
    </message>
    <message id="order_processedQuantity">
        <source>order_processedQuantity</source>
        <translation>Số lượng đã chế biến</translation>
    </message>
    <message id="order_deliveredQuantity">
        <source>order_deliveredQuantity</source>
        <translation>Số lượng đã cung ứng</translation>
    </message>
    <message id="printerSetting_detailHint">
        <source>printerSetting_detailHint</source>
        <translation>Chọn một máy in trong danh sách để xem thông tin</translation>
    </message>
    <message id="order_totalNotANumber">
        <source>order_totalNotANumber</source>
        <translation>Tổng tiền của đơn hàng không hợp lệ</translation>
    </message>
    <message id="order_methodCash">
        <source>order_methodCash</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="order_methodBanking">
        <source>order_methodBanking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="order_methodOther">
        <source>order_methodOther</source>
        <translation>Khác</translation>
    </message>
    <message id="productDetail_exitWithoutSaving">
        <source>productDetail_exitWithoutSaving</source>
        <translation>Thoát không lưu?</translation>
    </message>
    <message id="productDetail_confirmExit">
        <source>productDetail_confirmExit</source>
        <translation>Bạn có chắc muốn thực hiện?</translation>
    </message>
    <message id="productDetail_applyDeduction">
        <source>productDetail_applyDeduction</source>
        <translation>Áp dụng giảm trừ thuế</translation>
    </message>
    <message id="productDetail_imageUnreadable">
        <source>productDetail_imageUnreadable</source>
        <translation>Không đọc được ảnh đã chọn</translation>
    </message>
    <message id="productDetail_errorNegative">
        <source>productDetail_errorNegative</source>
        <translation> không được là số âm!</translation>
    </message>
    <message id="productDetail_errorAboveCap">
        <source>productDetail_errorAboveCap</source>
        <translation> không được vượt quá @max!</translation>
    </message>
    <message id="productDetail_errorNameTooLong">
        <source>productDetail_errorNameTooLong</source>
        <translation>Tên sản phẩm tối đa @max ký tự</translation>
    </message>
    <message id="product_unitTitle">
        <source>product_unitTitle</source>
        <translation>Đơn vị</translation>
    </message>
    <message id="promotion_invalidTime">
        <source>promotion_invalidTime</source>
        <translation>Thời gian không hợp lệ</translation>
    </message>
    <message id="invoice_cancelled">
        <source>invoice_cancelled</source>
        <translation>Đã hủy</translation>
    </message>
    <message id="invoice_errorArisingDate">
        <source>invoice_errorArisingDate</source>
        <translation>Không đọc được ngày phát sinh của hóa đơn của @customer</translation>
    </message>
    <message id="invoice_errorSavePdf">
        <source>invoice_errorSavePdf</source>
        <translation>Không lưu được tệp hóa đơn</translation>
    </message>
    <message id="invoice_viewTitle">
        <source>invoice_viewTitle</source>
        <translation>XEM HÓA ĐƠN</translation>
    </message>
    <message id="order_inputLabel">
        <source>order_inputLabel</source>
        <translation>Nhập</translation>
    </message>
    <message id="order_percentLabel">
        <source>order_percentLabel</source>
        <translation>Phần trăm</translation>
    </message>
    <message id="order_valueLabel">
        <source>order_valueLabel</source>
        <translation>Giá trị</translation>
    </message>
    <message id="rsInoutward_agree">
        <source>rsInoutward_agree</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="rsInoutward_editProductSuccess">
        <source>rsInoutward_editProductSuccess</source>
        <translation>Chỉnh sửa sản phẩm thành công!</translation>
    </message>
    <message id="rsInoutward_importSuccess">
        <source>rsInoutward_importSuccess</source>
        <translation>Nhập kho thành công</translation>
    </message>
    <message id="rsInoutward_payCash">
        <source>rsInoutward_payCash</source>
        <translation>Tiền mặt</translation>
    </message>
    <message id="rsInoutward_payBanking">
        <source>rsInoutward_payBanking</source>
        <translation>Chuyển khoản</translation>
    </message>
    <message id="rsInoutward_payOther">
        <source>rsInoutward_payOther</source>
        <translation>Khác</translation>
    </message>
    <message id="wareHouse_vnd">
        <source>wareHouse_vnd</source>
        <translation>₫</translation>
    </message>
    <message id="order_voucherDiscounted">
        <source>order_voucherDiscounted</source>
        <translation>Đã giảm</translation>
    </message>
    <message id="order_validatePointBalance">
        <source>order_validatePointBalance</source>
        <translation>Số điểm quy đổi phải lớn hơn 0 và không vượt quá số điểm tích luỹ</translation>
    </message>
    <message id="configPrint_sendFailed">
        <source>configPrint_sendFailed</source>
        <translation>Máy in không nhận hết phiếu. Vui lòng kiểm tra máy in rồi in lại</translation>
    </message>
    <message id="configPrint_sentNotConfirmed">
        <source>configPrint_sentNotConfirmed</source>
        <translation>Đã gửi phiếu tới máy in nhưng máy in không xác nhận. Vui lòng kiểm tra máy in</translation>
    </message>
    <message id="configPrint_nothingToPrint">
        <source>configPrint_nothingToPrint</source>
        <translation>Phiếu không có nội dung để in</translation>
    </message>
    <message id="configPrint_mayPrintTwice">
        <source>configPrint_mayPrintTwice</source>
        <translation>Lần in trước máy in chưa xác nhận, phiếu có thể đã được in. In lại có thể ra hai phiếu. Bạn vẫn muốn in lại?</translation>
    </message>
    <message id="configPrint_shareFailed">
        <source>configPrint_shareFailed</source>
        <translation>Không chia sẻ được hoá đơn</translation>
    </message>
    <message id="order_saveFoundOnServer">
        <source>order_saveFoundOnServer</source>
        <translation>Đơn hàng đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="order_saveAnswerLost">
        <source>order_saveAnswerLost</source>
        <translation>Không nhận được phản hồi của máy chủ: đơn hàng có thể đã được lưu. Vui lòng không tạo lại đơn, bấm lưu lần nữa để kiểm tra</translation>
    </message>
    <message id="order_leaveSaveStateUnknown">
        <source>order_leaveSaveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu đơn hàng hay chưa: đơn có thể đã có trên máy chủ. Bạn vẫn muốn dừng tạo đơn hàng?</translation>
    </message>
    <message id="order_saveStateUnknown">
        <source>order_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu đơn hàng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="bills_doneFoundOnServer">
        <source>bills_doneFoundOnServer</source>
        <translation>Đơn hàng đã được hoàn thành ở lần gửi trước</translation>
    </message>
    <message id="bills_payOffFoundOnServer">
        <source>bills_payOffFoundOnServer</source>
        <translation>Khoản trả nợ đã được ghi nhận ở lần gửi trước</translation>
    </message>
    <message id="bills_cancelFoundOnServer">
        <source>bills_cancelFoundOnServer</source>
        <translation>Đơn hàng đã được huỷ ở lần gửi trước</translation>
    </message>
    <message id="order_pointExchangeFoundOnServer">
        <source>order_pointExchangeFoundOnServer</source>
        <translation>Đổi điểm đã được ghi nhận ở lần gửi trước</translation>
    </message>
    <message id="bills_doneStateUnknown">
        <source>bills_doneStateUnknown</source>
        <translation>Chưa rõ máy chủ đã hoàn thành đơn hàng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="bills_payOffStateUnknown">
        <source>bills_payOffStateUnknown</source>
        <translation>Chưa rõ máy chủ đã ghi nhận khoản trả nợ hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="bills_cancelStateUnknown">
        <source>bills_cancelStateUnknown</source>
        <translation>Chưa rõ máy chủ đã huỷ đơn hàng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="order_pointExchangeStateUnknown">
        <source>order_pointExchangeStateUnknown</source>
        <translation>Chưa rõ máy chủ đã ghi nhận đổi điểm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="order_kitchenTicketNotPrinted">
        <source>order_kitchenTicketNotPrinted</source>
        <translation>Đã lưu đơn hàng, phiếu báo bếp chưa được in</translation>
    </message>
    <message id="staffDetail_saveFoundOnServer">
        <source>staffDetail_saveFoundOnServer</source>
        <translation>Nhân viên đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="staffDetail_saveStateUnknown">
        <source>staffDetail_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu nhân viên hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="tag_saveFoundOnServer">
        <source>tag_saveFoundOnServer</source>
        <translation>Thẻ đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="tag_saveStateUnknown">
        <source>tag_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu thẻ hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="voucher_saveFoundOnServer">
        <source>voucher_saveFoundOnServer</source>
        <translation>Voucher đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="voucher_saveStateUnknown">
        <source>voucher_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu voucher hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="invoice_publishFoundOnServer">
        <source>invoice_publishFoundOnServer</source>
        <translation>Hóa đơn đã được phát hành ở lần gửi trước</translation>
    </message>
    <message id="invoice_publishStateUnknown">
        <source>invoice_publishStateUnknown</source>
        <translation>Chưa rõ máy chủ đã phát hành hóa đơn hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="invoice_mailSendAgain">
        <source>invoice_mailSendAgain</source>
        <translation>Thư hóa đơn có thể đã được gửi ở lần trước. Gửi lại?</translation>
    </message>
    <message id="invoice_mailSendAgainConfirm">
        <source>invoice_mailSendAgainConfirm</source>
        <translation>Gửi lại</translation>
    </message>
    <message id="promotion_saveFoundOnServer">
        <source>promotion_saveFoundOnServer</source>
        <translation>Chương trình khuyến mại đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="promotion_saveStateUnknown">
        <source>promotion_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu chương trình khuyến mại hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="voucher_applyFoundOnServer">
        <source>voucher_applyFoundOnServer</source>
        <translation>Danh sách áp dụng đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="voucher_applyStateUnknown">
        <source>voucher_applyStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu danh sách áp dụng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="receiptPayment_saveFoundOnServer">
        <source>receiptPayment_saveFoundOnServer</source>
        <translation>Phiếu thu chi đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="receiptPayment_saveStateUnknown">
        <source>receiptPayment_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu phiếu thu chi hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="rsInoutward_saveFoundOnServer">
        <source>rsInoutward_saveFoundOnServer</source>
        <translation>Phiếu nhập kho đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="rsInoutward_saveStateUnknown">
        <source>rsInoutward_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu phiếu nhập kho hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="printerSetting_createFoundOnServer">
        <source>printerSetting_createFoundOnServer</source>
        <translation>Máy in đã được thêm ở lần gửi trước</translation>
    </message>
    <message id="printerSetting_deleteFoundOnServer">
        <source>printerSetting_deleteFoundOnServer</source>
        <translation>Máy in đã được xoá ở lần gửi trước</translation>
    </message>
    <message id="printerSetting_stateUnknown">
        <source>printerSetting_stateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu thay đổi của máy in hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="changePassword_foundOnServer">
        <source>changePassword_foundOnServer</source>
        <translation>Mật khẩu đã được đổi ở lần gửi trước</translation>
    </message>
    <message id="changePassword_stateUnknown">
        <source>changePassword_stateUnknown</source>
        <translation>Chưa rõ máy chủ đã đổi mật khẩu hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="configPrint_ofWhichByCard">
        <source>configPrint_ofWhichByCard</source>
        <translation>Trong đó trả bằng thẻ</translation>
    </message>
    <message id="productGroupDetail_saveFoundOnServer">
        <source>productGroupDetail_saveFoundOnServer</source>
        <translation>Nhóm sản phẩm đã được lưu ở lần gửi trước</translation>
    </message>
    <message id="productGroupDetail_saveStateUnknown">
        <source>productGroupDetail_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu nhóm sản phẩm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="customerDetail_saveFoundOnServer">
        <source>customerDetail_saveFoundOnServer</source>
        <translation>Khách hàng đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="customerDetail_saveStateUnknown">
        <source>customerDetail_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu khách hàng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="customerDetail_pointChangeFoundOnServer">
        <source>customerDetail_pointChangeFoundOnServer</source>
        <translation>Thay đổi điểm, số dư đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="customerDetail_pointChangeStateUnknown">
        <source>customerDetail_pointChangeStateUnknown</source>
        <translation>Chưa rõ máy chủ đã ghi nhận thay đổi điểm, số dư hay chưa. Vui lòng kiểm tra số dư và thử lại</translation>
    </message>
    <message id="productDetail_saveFoundOnServer">
        <source>productDetail_saveFoundOnServer</source>
        <translation>Sản phẩm đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="productDetail_saveStateUnknown">
        <source>productDetail_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu sản phẩm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="reservation_saveFoundOnServer">
        <source>reservation_saveFoundOnServer</source>
        <translation>Đặt bàn đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="reservation_saveStateUnknown">
        <source>reservation_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu đặt bàn hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="table_saveFoundOnServer">
        <source>table_saveFoundOnServer</source>
        <translation>Đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="table_deleteFoundOnServer">
        <source>table_deleteFoundOnServer</source>
        <translation>Đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="table_writeStateUnknown">
        <source>table_writeStateUnknown</source>
        <translation>Chưa rõ máy chủ đã ghi nhận thay đổi hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="processingArea_saveFoundOnServer">
        <source>processingArea_saveFoundOnServer</source>
        <translation>Khu vực chế biến đã được lưu trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="processingArea_saveStateUnknown">
        <source>processingArea_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu khu vực chế biến hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="receiptPayment_typeFoundOnServer">
        <source>receiptPayment_typeFoundOnServer</source>
        <translation>Loại thu chi đã được thêm ở lần gửi trước</translation>
    </message>
    <message id="receiptPayment_typeStateUnknown">
        <source>receiptPayment_typeStateUnknown</source>
        <translation>Chưa rõ máy chủ đã thêm loại thu chi hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="customerDetail_deleteFoundOnServer">
        <source>customerDetail_deleteFoundOnServer</source>
        <translation>Khách hàng đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="order_saveUnansweredFirst">
        <source>order_saveUnansweredFirst</source>
        <translation>Đơn hàng có thể đã được lưu trên máy chủ: hãy lưu lại đơn để kiểm tra trước khi sửa</translation>
    </message>
    <message id="productTopping_saveFoundOnServer">
        <source>productTopping_saveFoundOnServer</source>
        <translation>Nhóm topping đã được lưu ở lần gửi trước</translation>
    </message>
    <message id="productTopping_saveStateUnknown">
        <source>productTopping_saveStateUnknown</source>
        <translation>Chưa rõ máy chủ đã lưu nhóm topping hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="processing_changeFoundOnServer">
        <source>processing_changeFoundOnServer</source>
        <translation>Món đã được cập nhật ở lần gửi trước</translation>
    </message>
    <message id="processing_changeStateUnknown">
        <source>processing_changeStateUnknown</source>
        <translation>Chưa rõ máy chủ đã cập nhật món hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="permission_foundOnServer">
        <source>permission_foundOnServer</source>
        <translation>Vai trò đã được thêm ở lần gửi trước</translation>
    </message>
    <message id="permission_createStateUnknown">
        <source>permission_createStateUnknown</source>
        <translation>Chưa rõ máy chủ đã thêm vai trò hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="label_serverRecordHeld">
        <source>label_serverRecordHeld</source>
        <translation>đã tồn tại</translation>
    </message>
    <message id="label_serverInvoicePublished">
        <source>label_serverInvoicePublished</source>
        <translation>đã được phát hành</translation>
    </message>
    <message id="reservation_statusFoundOnServer">
        <source>reservation_statusFoundOnServer</source>
        <translation>Trạng thái đặt bàn đã được cập nhật ở lần gửi trước</translation>
    </message>
    <message id="reservation_statusStateUnknown">
        <source>reservation_statusStateUnknown</source>
        <translation>Chưa rõ máy chủ đã cập nhật trạng thái đặt bàn hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="reservation_statusChangedElsewhere">
        <source>reservation_statusChangedElsewhere</source>
        <translation>Đặt bàn đã được chuyển sang trạng thái khác trên máy chủ. Vui lòng xem lại danh sách</translation>
    </message>
    <message id="productGroupDetail_deleteFoundOnServer">
        <source>productGroupDetail_deleteFoundOnServer</source>
        <translation>Nhóm sản phẩm đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="productGroupDetail_deleteStateUnknown">
        <source>productGroupDetail_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa nhóm sản phẩm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="processingArea_deleteFoundOnServer">
        <source>processingArea_deleteFoundOnServer</source>
        <translation>Khu vực chế biến đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="processingArea_deleteStateUnknown">
        <source>processingArea_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa khu vực chế biến hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="voucher_deleteFoundOnServer">
        <source>voucher_deleteFoundOnServer</source>
        <translation>Voucher đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="voucher_deleteStateUnknown">
        <source>voucher_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa voucher hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="promotion_deleteFoundOnServer">
        <source>promotion_deleteFoundOnServer</source>
        <translation>Chương trình khuyến mại đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="promotion_deleteStateUnknown">
        <source>promotion_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa chương trình khuyến mại hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="tag_deleteFoundOnServer">
        <source>tag_deleteFoundOnServer</source>
        <translation>Thẻ đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="tag_deleteStateUnknown">
        <source>tag_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa thẻ hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="receiptPayment_deleteFoundOnServer">
        <source>receiptPayment_deleteFoundOnServer</source>
        <translation>Phiếu thu chi đã được xóa trên máy chủ ở lần gửi trước</translation>
    </message>
    <message id="receiptPayment_deleteStateUnknown">
        <source>receiptPayment_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa phiếu thu chi hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="label_writeAnswerLost">
        <source>label_writeAnswerLost</source>
        <translation>Không nhận được phản hồi của máy chủ: thao tác có thể đã được thực hiện. Vui lòng không nhập lại, bấm lần nữa để kiểm tra</translation>
    </message>
    <message id="order_earlierSaveFoundOnServer">
        <source>order_earlierSaveFoundOnServer</source>
        <translation>Đơn hàng gửi lần trước đã có trên máy chủ</translation>
    </message>
    <message id="order_earlierSaveNotOnServer">
        <source>order_earlierSaveNotOnServer</source>
        <translation>Đơn hàng gửi lần trước chưa được lưu trên máy chủ, vui lòng tạo lại đơn</translation>
    </message>
    <message id="label_serverRecordRegistered">
        <source>label_serverRecordRegistered</source>
        <translation>đã được đăng ký</translation>
    </message>
    <message id="account_otpSendAgain">
        <source>account_otpSendAgain</source>
        <translation>Mã OTP có thể đã được gửi ở lần trước. Gửi lại mã?</translation>
    </message>
    <message id="account_otpSendAgainConfirm">
        <source>account_otpSendAgainConfirm</source>
        <translation>Gửi lại mã</translation>
    </message>
    <message id="account_passwordFoundOnServer">
        <source>account_passwordFoundOnServer</source>
        <translation>Mật khẩu mới đã được cập nhật ở lần gửi trước</translation>
    </message>
    <message id="account_passwordStateUnknown">
        <source>account_passwordStateUnknown</source>
        <translation>Chưa rõ máy chủ đã cập nhật mật khẩu hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="device_registerStateUnknown">
        <source>device_registerStateUnknown</source>
        <translation>Chưa rõ máy chủ đã đăng ký thiết bị hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="companyManage_storeFoundOnServer">
        <source>companyManage_storeFoundOnServer</source>
        <translation>Cửa hàng đã được thêm ở lần gửi trước</translation>
    </message>
    <message id="companyManage_createStateUnknown">
        <source>companyManage_createStateUnknown</source>
        <translation>Chưa rõ máy chủ đã thêm cửa hàng hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="productDetail_addUnitFoundOnServer">
        <source>productDetail_addUnitFoundOnServer</source>
        <translation>Đơn vị tính đã được thêm ở lần gửi trước</translation>
    </message>
    <message id="productDetail_addUnitStateUnknown">
        <source>productDetail_addUnitStateUnknown</source>
        <translation>Chưa rõ máy chủ đã thêm đơn vị tính hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="productDetail_deleteConversionUnitFoundOnServer">
        <source>productDetail_deleteConversionUnitFoundOnServer</source>
        <translation>Đơn vị quy đổi đã được xoá ở lần gửi trước</translation>
    </message>
    <message id="productDetail_deleteConversionUnitStateUnknown">
        <source>productDetail_deleteConversionUnitStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xoá đơn vị quy đổi hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="reservation_deleteSuccess">
        <source>reservation_deleteSuccess</source>
        <translation>Xoá đặt bàn thành công</translation>
    </message>
    <message id="reservation_deleteStateUnknown">
        <source>reservation_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa đặt bàn hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="staffDetail_deleteStateUnknown">
        <source>staffDetail_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa nhân viên hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="permission_deleteSuccess">
        <source>permission_deleteSuccess</source>
        <translation>Xóa vai trò thành công</translation>
    </message>
    <message id="permission_deleteStateUnknown">
        <source>permission_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa vai trò hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="productDetail_deleteStateUnknown">
        <source>productDetail_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa sản phẩm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="productTopping_deleteStateUnknown">
        <source>productTopping_deleteStateUnknown</source>
        <translation>Chưa rõ máy chủ đã xóa nhóm bán kèm hay chưa. Vui lòng kiểm tra kết nối và thử lại</translation>
    </message>
    <message id="productTopping_deleteSuccess">
        <source>productTopping_deleteSuccess</source>
        <translation>Xoá nhóm bán kèm thành công</translation>
    </message>
    <message id="order_saveMayBeEditedElsewhere">
        <source>order_saveMayBeEditedElsewhere</source>
        <translation>Đơn @code trên máy chủ có thể là đơn này đã được sửa ở máy khác. Kiểm tra danh sách hóa đơn trước khi gửi lại.</translation>
    </message>
    <message id="order_sendAgain">
        <source>order_sendAgain</source>
        <translation>Gửi lại</translation>
    </message>
</context>
</TS>

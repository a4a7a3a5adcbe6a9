InvoiceEditPage {
    tablet: true
}

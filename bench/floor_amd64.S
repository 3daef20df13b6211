// The floor the program's whole run is measured against: an entry point that
// writes the program's line and exits, with no library and nothing else.
// Built again with WITH_CHECK, it first asks the processor as the program's
// check does; with WITH_KERNEL, it first runs the kernel's three instructions,
// the process's first use of AVX-512 state; with WITH_DATA, it first reads its
// own read-only data, as the program reads its constants.

	.text
	.globl	_start
	.type	_start, @function
_start:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
#ifdef WITH_CHECK
	mov	$1, %eax		// CPUID leaf 1: OSXSAVE
	cpuid
	xor	%ecx, %ecx		// XCR0: the state the system saves
	xgetbv
	mov	$7, %eax		// CPUID leaf 7: AVX-512F and DQ
	xor	%ecx, %ecx
	cpuid
#endif
#ifdef WITH_DATA
	mov	line(%rip), %rax	// the first read of that page from user mode
#endif
#ifdef WITH_KERNEL
	// on the bytes the kernel left on the stack (argc, argv, envp), whose
	// page is there already, so that no page fault is added
	vmovdqu64	64(%rsp), %zmm16
	vpcmpuq	$5, (%rsp), %zmm16, %k1
	kmovb	%k1, (%rsp)		// over argc, which nothing reads
#endif
	mov	$1, %eax		// write
	mov	$1, %edi
	lea	line(%rip), %rsi
	mov	$10, %edx
	syscall
	mov	$231, %eax		// exit_group
	xor	%edi, %edi
	syscall
	hlt
	.cfi_endproc
	.size	_start, .-_start

	.section .rodata
line:	.ascii	"11110010 \n"

	.section .note.GNU-stack,"",%progbits
